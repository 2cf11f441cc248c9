/*
 * Serves the result list from its own copy of offset and size pairs, replaced as a whole inside a
 * model reset, and builds a row's text only when a view asks for it.
 */
#include "ResultListModel.h"

#include "BlockFilter.h"

namespace orvimo {

TResultListModel::TResultListModel(QObject* parent) : QAbstractListModel(parent) {}

void TResultListModel::SetRows(const std::vector<TLZElem*>& blocks, uint32_t count) {
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(count);
    // blocks is indexed without a check, so count must not exceed its size; entries past count are
    // left out.
    for (uint32_t i = 0; i < count; ++i) {
        m_rows.emplace_back(blocks[i]->Offset, blocks[i]->Size);
    }
    endResetModel();
}

void TResultListModel::Clear() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int TResultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant TResultListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const auto [offset, size] = m_rows[static_cast<size_t>(index.row())];
    return QString::fromStdString(BlockRowText(offset, size));
}

} // namespace orvimo
