// A captioned group of radio buttons laid out in columns, with one index for the choice.
#pragma once

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QRadioButton;

namespace orvimo {

// Items fill the columns top to bottom, then left to right. The index is -1 while no item
// is chosen. Click is raised whenever the index changes to another value, by the user or by
// SetItemIndex; setting the index it already has raises nothing, which the main window relies
// on when it sets its view controls from the settings.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, int columns,
                QWidget* parent = nullptr);

    int ItemIndex() const { return m_index; }
    // Clamped to -1 .. Count() - 1.
    void SetItemIndex(int index);
    int Count() const { return static_cast<int>(m_buttons.size()); }
    int Columns() const { return m_columns; }
    QRadioButton* Button(int index) const;

signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ArrangeButtons();
    void ButtonToggled(int id, bool checked);

    QButtonGroup* m_group;
    std::vector<QRadioButton*> m_buttons;
    int m_columns;
    int m_index = -1;
    bool m_updating = false;
};

} // namespace orvimo
