#pragma once

// PlayListWindow, the play list: the lines "n: word  meaning" of the current
// book (or of the bookmark range in force); a chosen line becomes the next
// word to be played. The lines are written on demand from a copy of the
// lists, so a book of any size opens at once.

#include <QAbstractListModel>
#include <QWidget>

#include "windows/PlayListLogic.h"

class QListView;
class QPushButton;

namespace wl {

class BarHost;

// The listed lines as a model: one row per entry, text made when asked for.
class PlayListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit PlayListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}
    void SetLines(PlayListLines lines);
    const PlayListLines& Lines() const { return lines_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    PlayListLines lines_;
};

class PlayListWindow : public QWidget {
    Q_OBJECT
  public:
    // Owned by the bar's window; deletes itself when closed.
    explicit PlayListWindow(BarHost& bar);

    // Fills the list from the bar's lists and range (once, when created).
    void Fill();
    // Caption "播放列表---" + DBName, placed below the bar, shown in front.
    void Present();
    void PlaceBelowBar();

    QListView* ListBox1() const { return listBox1_; }
    PlayListModel* Model() const { return model_; }
    QPushButton* Button1() const { return button1_; }
    QPushButton* Button2() const { return button2_; }

    void Button2Click();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void FormResize();

    BarHost& bar_;
    PlayListModel* model_;
    QListView* listBox1_;
    QPushButton* button2_;
    QPushButton* button1_;
};

}  // namespace wl
