// The main window's status bar: a row of text panels of fixed widths.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

namespace orvimo {

// One painted widget; each panel shows its text in a sunken box, cut off where it does not
// fit. The last panel takes the rest of the bar's width when that is more than its own. The
// bar is placed by its owner, it does not place itself.
class TStatusBarPro : public QWidget {
    Q_OBJECT
public:
    explicit TStatusBarPro(const QList<int>& panelWidths, QWidget* parent = nullptr);

    int PanelCount() const { return static_cast<int>(m_widths.size()); }
    int PanelWidth(int panel) const;
    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);
    QRect PanelRect(int panel) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<int> m_widths;
    QList<QString> m_texts;
};

} // namespace orvimo
