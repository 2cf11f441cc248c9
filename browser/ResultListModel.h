// The rows of the result list: a model over the blocks that the last filtering listed, never
// one item object per row.
#pragma once

#include <QAbstractListModel>

#include <cstdint>
#include <utility>
#include <vector>

namespace orvimo {

struct TLZElem;

class TResultListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TResultListModel(QObject* parent = nullptr);

    // The rows of blocks[0..count). Each row keeps the offset and size the block had at this
    // moment: a later insertion changes a node's Size, but its row shows the new size only
    // at the next filtering.
    void SetRows(const std::vector<TLZElem*>& blocks, uint32_t count);
    void Clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::pair<uint32_t, uint32_t>> m_rows; // offset, size
};

} // namespace orvimo
