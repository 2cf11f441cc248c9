// The About box: the program's name and version, its credits and two links, and the program
// icon that it shows (also the windows' icon).
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QString>

class QPushButton;

namespace orvimo {

// The program's icon, drawn at the given size: a grid of coloured tiles squeezed by two
// arrows.
QPixmap ProgramIcon(int size = 48);

// A label that acts as a link: blue, underlined, a pointing hand. Its target is held in the
// Hint property, which is never shown as a tooltip. The caption is the target, shortened in
// the middle when it does not fit the room it is given.
class TLinkLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
public:
    explicit TLinkLabel(QWidget* parent = nullptr);

    const QString& Hint() const { return m_hint; }
    void SetHint(const QString& hint) { m_hint = hint; }

    // Sets the caption and the hint to the address; the caption takes at most `room` pixels.
    void SetAddress(const QString& address, int room);

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_hint;
    bool m_pressed = false;
};

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    // The links point at the README beside the program file in `programDir`.
    explicit TAboutForm(const QString& programDir, QWidget* parent = nullptr);

    // Shows the box, modeless; when it is open already, brings it to the front.
    void ShowAbout();

    void Button1Click();
    // Opens the clicked link label's target through the system; its answer is not looked at.
    void URLLabelClick(QObject* sender);

private:
    QLabel* m_icon = nullptr;
    TLinkLabel* m_designerLink = nullptr;
    TLinkLabel* m_siteLink = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace orvimo
