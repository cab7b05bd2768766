#pragma once

// AdjustmentStrip, the adjustment strip: a borderless strip below the bar with one
// slider for the bar's opacity, the play interval, the speech rate or the
// play position. Its rules live in AdjustmentStripLogic.

#include <QWidget>
#include <memory>

#include "windows/AdjustmentStripLogic.h"

class QLabel;
class QSlider;
class QToolButton;

namespace wl {

class BarHost;

class AdjustmentStrip : public QWidget {
    Q_OBJECT
  public:
    // Owned by the bar's window; deletes itself when closed.
    explicit AdjustmentStrip(BarHost& bar);
    ~AdjustmentStrip() override;

    // Opening steps 3 to 8 for mode (the speech check is the caller's).
    void OpenMode(AdjustmentMode mode);
    // Moves the strip to (bar left, bar top + bar height).
    void PlaceBelowBar();

    QLabel* Label1() const { return label1_; }
    QSlider* TrackBar1() const { return trackBar1_; }
    QLabel* Label2() const { return label2_; }
    QToolButton* SpeedButton1() const { return speedButton1_; }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    class Target;
    class Slider;

    void TrackBar1Change(int p);
    void ShowTexts();

    BarHost& bar_;
    std::unique_ptr<Target> target_;
    std::unique_ptr<Slider> slider_;
    AdjustmentStripLogic logic_;
    QLabel* label1_;
    QSlider* trackBar1_;
    QLabel* label2_;
    QToolButton* speedButton1_;
};

}  // namespace wl
