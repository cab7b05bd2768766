/*
 * Holds search hits as a five-column table model. Append moves batches of hits in and signals the
 * inserted rows, while Clear resets the model to nothing. data converts a stored field to display
 * text only when the view asks for it: GBK fields through QFromGbk and the phonetic through
 * PhoneticToIpa.
 */
#include "windows/SearchResultModel.h"

#include <iterator>

#include "windows/SettingsPageParts.h"
#include "wordbook/Phonetic.h"

namespace wl {

using settings_page::QFromGbk;

QFont PhoneticFont(int pointSize) {
    QFont f;
    // Qt tries these families in order when it resolves the phonetic column's font.
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                   QStringLiteral("Segoe UI"), QStringLiteral("WenQuanYi Micro Hei"),
                   QStringLiteral("Microsoft YaHei")});
    f.setPointSize(pointSize);
    return f;
}

void SearchResultModel::Clear() {
    beginResetModel();
    rows_.clear();
    // Gives back the capacity of a previous large result, which clear alone keeps.
    rows_.shrink_to_fit();
    endResetModel();
}

void SearchResultModel::Append(std::vector<SearchHit>& hits) {
    // Needed because beginInsertRows with a last row before the first row is not a valid
    // insertion.
    if (hits.empty()) return;
    const int first = static_cast<int>(rows_.size());
    // Example: 10 rows and 3 hits insert rows 10 to 12.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(hits.size()) - 1);
    rows_.insert(rows_.end(), std::make_move_iterator(hits.begin()),
                 std::make_move_iterator(hits.end()));
    endInsertRows();
    // Leaves the caller's vector empty, with no moved-from entries left in it, ready for the next
    // batch.
    hits.clear();
}

int SearchResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SearchResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SearchResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const SearchHit& hit = Hit(index.row());
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case Number:
                    return QString::number(hit.number);
                case Word:
                    return QFromGbk(hit.word);
                case Phonetic:
                    return QString::fromStdString(PhoneticToIpa(hit.phonetic));
                case Meaning:
                    return QFromGbk(hit.meaning);
                case Book:
                    return QFromGbk(hit.book);
                default:
                    return {};
            }
        case Qt::FontRole:
            // The model's phonetic font applies to that column only; other cells use the view's
            // font.
            if (index.column() == Phonetic) return phoneticFont_;
            return {};
        case Qt::TextAlignmentRole:
            // The book column is centred; every other column is left-aligned and vertically
            // centred.
            if (index.column() == Book) return int(Qt::AlignCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and roles other than display get no data from here.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case Number:
            return QStringLiteral("序号");
        case Word:
            return QStringLiteral("单词");
        case Phonetic:
            return QStringLiteral("音标");
        case Meaning:
            return QStringLiteral("注释");
        case Book:
            return QStringLiteral("词库号");
        default:
            return {};
    }
}

}  // namespace wl
