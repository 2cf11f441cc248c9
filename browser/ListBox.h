// The result list's view: a multi-selection list whose click event comes from the user only.
#pragma once

#include <QListView>

namespace orvimo {

// Click is raised when the user changes the selection or the current row with the mouse or
// the keyboard, never when the program does. KeyDown is raised for every key pressed, before
// the list handles it.
class TListBox : public QListView {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    void setSelectionModel(QItemSelectionModel* selectionModel) override;

signals:
    void Click();
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    template <typename Handler> void AsUser(Handler&& handler);
    void Changed();

    int m_userInput = 0; // depth of user events being handled
    bool m_changedByUser = false;
};

} // namespace orvimo
