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

    // Points the slider at mode's value and shows the strip in front; a
    // hidden strip is first placed below the bar. Whether speech exists for
    // the speech rate is the caller's check.
    void OpenMode(AdjustmentMode mode);
    // Moves the strip to (bar left, bar top + bar height).
    void PlaceBelowBar();

    QLabel* NameLabel() const { return nameLabel_; }
    QSlider* Slider() const { return slider_; }
    QLabel* ValueLabel() const { return valueLabel_; }
    QToolButton* CloseButton() const { return closeButton_; }

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    class Target;
    class SliderAdapter;

    void OnSliderMoved(int position);
    void ShowTexts();

    BarHost& bar_;
    std::unique_ptr<Target> target_;
    std::unique_ptr<SliderAdapter> sliderAdapter_;
    AdjustmentStripLogic logic_;
    QLabel* nameLabel_;
    QSlider* slider_;
    QLabel* valueLabel_;
    QToolButton* closeButton_;
};

}  // namespace wl
