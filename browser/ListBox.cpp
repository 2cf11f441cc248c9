#include "ListBox.h"

#include <QKeyEvent>

namespace orvimo {

TListBox::TListBox(QWidget* parent) : QListView(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TListBox::setSelectionModel(QItemSelectionModel* selectionModel) {
    if (QItemSelectionModel* old = this->selectionModel()) {
        disconnect(old, nullptr, this, nullptr);
    }
    QListView::setSelectionModel(selectionModel);
    if (selectionModel != nullptr) {
        connect(selectionModel, &QItemSelectionModel::selectionChanged, this, &TListBox::Changed);
        connect(selectionModel, &QItemSelectionModel::currentChanged, this, &TListBox::Changed);
    }
}

void TListBox::Changed() {
    if (m_userInput > 0) {
        m_changedByUser = true;
    }
}

template <typename Handler> void TListBox::AsUser(Handler&& handler) {
    if (m_userInput++ == 0) {
        m_changedByUser = false;
    }
    handler();
    if (--m_userInput == 0 && m_changedByUser) {
        m_changedByUser = false;
        emit Click();
    }
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    emit KeyDown(event->key(), event->modifiers());
    AsUser([&] { QListView::keyPressEvent(event); });
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    AsUser([&] { QListView::mousePressEvent(event); });
}

void TListBox::mouseMoveEvent(QMouseEvent* event) {
    AsUser([&] { QListView::mouseMoveEvent(event); });
}

void TListBox::mouseReleaseEvent(QMouseEvent* event) {
    AsUser([&] { QListView::mouseReleaseEvent(event); });
}

} // namespace orvimo
