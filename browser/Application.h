// The application object: the program's one default error handler, its title, its font and
// the placement rule shared by its dialogs.
#pragma once

#include <QApplication>
#include <QString>

class QWidget;

namespace orvimo {

class DialogService;

// The title that message boxes carry: the program file's name up to its first '.', every
// character after the first in lower case ("ORVIMO2.EXE" gives "Orvimo2").
QString DefaultApplicationTitle(const QString& programFileName);

// The text of the error box for an error's message: the message with a full stop added,
// unless it already ends in one (or in another character that sorts at or below '.', such as
// '!' or ')'), which is how the default handler has always written them.
QString ErrorBoxText(const QString& message);

// Places a top-level window so that its client area is centred on the primary screen.
void CentreOnDesktop(QWidget& window);

// Every event passes through notify(): an error thrown by a handler ends that handler, its
// text is shown in the error box, and the program goes on with the next event. Nothing else
// in the program catches.
class OrvimoApplication : public QApplication {
    Q_OBJECT
public:
    OrvimoApplication(int& argc, char** argv);

    // The title of message boxes, from the program file's name.
    const QString& Title() const { return m_title; }

    // The service that shows the error box; none until the program block gives it.
    void SetDialogService(DialogService* dialogs) { m_dialogs = dialogs; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void ShowError(const QString& message);

    QString m_title;
    DialogService* m_dialogs = nullptr;
    bool m_showingError = false;
};

// The font that the windows' pixel layout was drawn for: a sans serif whose 11-pixel letters
// match the old 8-point dialog font, so every caption fits its control.
QFont ProgramFont();

} // namespace orvimo
