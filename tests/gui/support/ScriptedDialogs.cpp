// The scripted dialog service of the window tests.
#include "ScriptedDialogs.h"

#include <QTest>

namespace orvimo::test {

// Stands in for the user: each dialog call appends a DialogRequest to m_requests, and the calls
// that need an answer then take the front entry of a queue. The file dialogs go through NextFile
// and m_files, while Confirm and ChooseColor have queues of their own. Answers therefore have to
// be queued before the window asks, in the order of the questions within each queue. When a queue
// is empty, Unexpected reports the failure through QTest and the call returns its fallback.
const char* KindName(DialogKind kind) {
    switch (kind) {
    case DialogKind::OpenFile:
        return "OpenFile";
    case DialogKind::SaveFile:
        return "SaveFile";
    case DialogKind::OpenPicture:
        return "OpenPicture";
    case DialogKind::Message:
        return "Message";
    case DialogKind::Error:
        return "Error";
    case DialogKind::Confirm:
        return "Confirm";
    case DialogKind::ChooseColor:
        return "ChooseColor";
    }
    return "?";
}

// Copies the matches in the order they were recorded; Errors and Messages build on this filter.
QList<DialogRequest> ScriptedDialogs::Requests(DialogKind kind) const {
    QList<DialogRequest> result;
    for (const DialogRequest& request : m_requests) {
        if (request.Kind == kind) {
            result << request;
        }
    }
    return result;
}

QStringList ScriptedDialogs::Errors() const {
    QStringList texts;
    for (const DialogRequest& request : Requests(DialogKind::Error)) {
        texts << request.Text;
    }
    return texts;
}

QStringList ScriptedDialogs::Messages() const {
    QStringList texts;
    for (const DialogRequest& request : Requests(DialogKind::Message)) {
        texts << request.Text;
    }
    return texts;
}

// Queued cancels count too: two file answers and one confirmation give 3, and 2 once a file dialog
// has taken one.
qsizetype ScriptedDialogs::PendingAnswers() const {
    return static_cast<qsizetype>(m_files.size() + m_confirms.size() + m_colours.size());
}

// Drops unused answers along with the record, so PendingAnswers is 0 afterwards.
void ScriptedDialogs::Clear() {
    m_requests.clear();
    m_files.clear();
    m_confirms.clear();
    m_colours.clear();
}

void ScriptedDialogs::Unexpected(const DialogRequest& request) {
    // The three-argument arg() fills the markers in one pass, so a "%1" inside a name or text is
    // left as it is.
    const QString what =
        QStringLiteral("unexpected %1 dialog with no answer queued (name \"%2\", text \"%3\")")
            .arg(QLatin1String(KindName(request.Kind)), request.Name, request.Text);
    QTest::qFail(what.toUtf8().constData(), __FILE__, __LINE__);
}

std::optional<QString> ScriptedDialogs::NextFile(DialogKind kind, QWidget* parent,
                                                 const FileRequest& request) {
    DialogRequest record;
    record.Kind = kind;
    record.Parent = parent;
    record.Name = request.Name;
    record.Filters = request.Filters;
    record.DefaultExtension = request.DefaultExtension;
    record.InitialPath = request.InitialPath;
    // Recorded before the queue is looked at, so a request without an answer still shows up in
    // Requests.
    m_requests << record;
    if (m_files.empty()) {
        Unexpected(record);
        return std::nullopt;
    }
    // Both values are copied out before pop_front destroys the entry. The flag keeps a queued
    // cancel apart from a queued empty path, which is returned as a chosen file.
    const bool chosen = m_files.front().has_value();
    const QString path = m_files.front().value_or(QString());
    m_files.pop_front();
    if (!chosen) {
        return std::nullopt;
    }
    return path;
}

std::optional<QString> ScriptedDialogs::OpenFile(QWidget* parent, const FileRequest& request) {
    return NextFile(DialogKind::OpenFile, parent, request);
}

std::optional<QString> ScriptedDialogs::SaveFile(QWidget* parent, const FileRequest& request) {
    return NextFile(DialogKind::SaveFile, parent, request);
}

std::optional<QString> ScriptedDialogs::OpenPicture(QWidget* parent, const FileRequest& request) {
    return NextFile(DialogKind::OpenPicture, parent, request);
}

// Needs no answer, so it only records and takes nothing from the queues.
void ScriptedDialogs::Message(QWidget* parent, const QString& text) {
    DialogRequest record;
    record.Kind = DialogKind::Message;
    record.Parent = parent;
    record.Text = text;
    m_requests << record;
}

void ScriptedDialogs::Error(QWidget* parent, const QString& text) {
    DialogRequest record;
    record.Kind = DialogKind::Error;
    record.Parent = parent;
    record.Text = text;
    m_requests << record;
}

bool ScriptedDialogs::Confirm(QWidget* parent, const QString& title, const QString& text) {
    DialogRequest record;
    record.Kind = DialogKind::Confirm;
    record.Parent = parent;
    record.Title = title;
    record.Text = text;
    m_requests << record;
    if (m_confirms.empty()) {
        Unexpected(record);
        return false;
    }
    const bool answer = m_confirms.front();
    m_confirms.pop_front();
    return answer;
}

std::optional<uint32_t> ScriptedDialogs::ChooseColor(QWidget* parent, uint32_t initial) {
    DialogRequest record;
    record.Kind = DialogKind::ChooseColor;
    record.Parent = parent;
    record.InitialColor = initial;
    m_requests << record;
    if (m_colours.empty()) {
        Unexpected(record);
        return std::nullopt;
    }
    // A queued nullopt is a cancel: it uses up one entry and is returned unchanged.
    const std::optional<uint32_t> answer = m_colours.front();
    m_colours.pop_front();
    return answer;
}

} // namespace orvimo::test
