#pragma once

// SearchResultModel, the hits of a word search as a table: "序号", "单词",
// "音标", "注释", "词库号". Rows keep their GBK bytes and are converted only
// when shown.

#include <QAbstractTableModel>
#include <QFont>
#include <vector>

#include "wordbook/WordStore.h"

namespace wl {

// A font that has the IPA symbols the phonetics are drawn with.
QFont PhoneticFont(int pointSize);

class SearchResultModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { Number, Word, Phonetic, Meaning, Book, ColumnCount };

    explicit SearchResultModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void Clear();
    void Append(std::vector<SearchHit>& hits);  // moved out of hits
    const SearchHit& Hit(int row) const { return rows_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::vector<SearchHit> rows_;
    QFont phoneticFont_ = PhoneticFont(10);
};

}  // namespace wl
