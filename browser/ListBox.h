// The result list's view: a multi-selection list whose click event comes from the user only.
#pragma once

#include <QFont>
#include <QListView>

namespace orvimo {

// "Courier" at the given pixel size, or the nearest fixed-pitch font the system has when
// "Courier" would come out proportional.
QFont FixedPitchFont(int pixelSize);

// Click is raised when the user picks a row or changes the selection or the current row with
// the mouse or the keyboard, never when the program does; a click on a row raises it also
// when that row was selected and current already, so that a picked row is always shown.
// KeyDown is raised for every key pressed, before the list handles it, and the key goes on
// to the list. Only the left button picks rows: a right click opens the context menu and
// changes neither the selection nor the current row.
//
// Every row is ItemHeight() pixels high, whatever the font, and the current row (the caret)
// is drawn as a dotted frame of its own, apart from the selection.
class TListBox : public QListView {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    void setSelectionModel(QItemSelectionModel* selectionModel) override;

    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int height);

signals:
    void Click();
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    template <typename Handler> void AsUser(Handler&& handler);
    void Changed();

    int m_itemHeight = 13;
    int m_userInput = 0; // depth of user events being handled
    bool m_changedByUser = false;
};

} // namespace orvimo
