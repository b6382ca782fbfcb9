#include "platform/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

struct ButtonInfo
{
    MsgButton button;
    QMessageBox::StandardButton standard;
    const char16_t *text;
};

// In the order the buttons stand in the box; the first offered one is the default
// when the caller names none (OK of OK/Cancel, Yes of Yes/No/Cancel, Retry of Retry/Cancel).
const ButtonInfo kButtons[] = {
    {MsgButton::Ok, QMessageBox::Ok, u"OK"},
    {MsgButton::Yes, QMessageBox::Yes, u"Ano"},
    {MsgButton::No, QMessageBox::No, u"Ne"},
    {MsgButton::Abort, QMessageBox::Abort, u"Přerušit"},
    {MsgButton::Retry, QMessageBox::Retry, u"Opakovat"},
    {MsgButton::Ignore, QMessageBox::Ignore, u"Ignorovat"},
    {MsgButton::Cancel, QMessageBox::Cancel, u"Zrušit"},
};

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QWidget *parentOr(QWidget *parent)
{
    return parent != nullptr ? parent : QApplication::activeWindow();
}

// A question without Cancel must be answered by a button: Escape and closing the box do
// nothing, so a stray Escape never picks "No" on "Uložit do souboru ?" and drops a list.
class EscapeBlocker : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
            return static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
        return false;
    }
};

class QtDialogs : public UserDialogs
{
public:
    MsgButton message(const MessageRequest &request) override
    {
        const MsgButtons buttons = offeredButtons(request);
        QMessageBox box(qtIcon(request.icon), request.title, request.text, QMessageBox::NoButton,
                        parentOr(request.parent));
        for (const ButtonInfo &info : kButtons) {
            if (buttons.testFlag(info.button))
                box.addButton(info.standard)->setText(QString::fromUtf16(info.text));
        }
        box.setDefaultButton(standardOf(defaultButtonOf(request)));
        const MsgButton escape = escapeButtonOf(request);
        EscapeBlocker blocker;
        if (escape != MsgButton::NoButton)
            box.setEscapeButton(box.button(standardOf(escape)));
        else
            box.installEventFilter(&blocker);
        box.exec();
        QAbstractButton *clicked = box.clickedButton();
        if (clicked == nullptr)
            return escape != MsgButton::NoButton ? escape : defaultButtonOf(request);
        const auto standard = box.standardButton(clicked);
        for (const ButtonInfo &info : kButtons) {
            if (info.standard == standard)
                return info.button;
        }
        return defaultButtonOf(request);
    }

    std::optional<QString> input(const InputRequest &request) override
    {
        QInputDialog dialog(parentOr(request.parent));
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setWindowTitle(request.title);
        dialog.setLabelText(request.prompt);
        dialog.setTextValue(request.defaultText);
        if (request.secret)
            dialog.setTextEchoMode(QLineEdit::Password);
        dialog.setOkButtonText(QStringLiteral("OK"));
        dialog.setCancelButtonText(QStringLiteral("Zrušit"));
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.textValue();
    }

    QString openFile(const FileRequest &request) override
    {
        return QFileDialog::getOpenFileName(parentOr(request.parent), request.title, request.initialPath,
                                            request.filter);
    }

    QString saveFile(const FileRequest &request) override
    {
        QFileDialog dialog(parentOr(request.parent), request.title, request.initialPath, request.filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (request.saveMode != SaveMode::Replace)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (request.saveMode == SaveMode::AppendExisting)
            dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        const QStringList chosen = dialog.selectedFiles();
        return chosen.isEmpty() ? QString() : chosen.first();
    }

    std::optional<QColor> color(const QColor &initial, QWidget *parent) override
    {
        const QColor chosen = QColorDialog::getColor(initial, parentOr(parent));
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    }

    std::optional<QFont> font(const QFont &initial, QWidget *parent) override
    {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, initial, parentOr(parent));
        if (!ok)
            return std::nullopt;
        return chosen;
    }

private:
    static QMessageBox::StandardButton standardOf(MsgButton button)
    {
        for (const ButtonInfo &info : kButtons) {
            if (info.button == button)
                return info.standard;
        }
        return QMessageBox::NoButton;
    }
};

UserDialogs *g_replacement = nullptr;

} // namespace

MsgButtons offeredButtons(const MessageRequest &request)
{
    return request.buttons == MsgButtons() ? MsgButtons(MsgButton::Ok) : request.buttons;
}

MsgButton defaultButtonOf(const MessageRequest &request)
{
    const MsgButtons buttons = offeredButtons(request);
    if (request.defaultButton != MsgButton::NoButton && buttons.testFlag(request.defaultButton))
        return request.defaultButton;
    for (const ButtonInfo &info : kButtons) {
        if (buttons.testFlag(info.button))
            return info.button;
    }
    return MsgButton::Ok;
}

MsgButton escapeButtonOf(const MessageRequest &request)
{
    const MsgButtons buttons = offeredButtons(request);
    if (buttons.testFlag(MsgButton::Cancel))
        return MsgButton::Cancel;
    if (buttons == MsgButtons(MsgButton::Ok))
        return MsgButton::Ok;
    return MsgButton::NoButton;
}

QString buttonText(MsgButton button)
{
    for (const ButtonInfo &info : kButtons) {
        if (info.button == button)
            return QString::fromUtf16(info.text);
    }
    return QString();
}

UserDialogs &dialogs()
{
    static QtDialogs qtDialogs;
    return g_replacement != nullptr ? *g_replacement : qtDialogs;
}

void setDialogs(UserDialogs *replacement)
{
    g_replacement = replacement;
}

MsgButton messageBox(const QString &text, const QString &title, MsgButtons buttons, MsgIcon icon,
                     MsgButton defaultButton, QWidget *parent)
{
    MessageRequest request;
    request.text = text;
    request.title = title;
    request.buttons = buttons;
    request.icon = icon;
    request.defaultButton = defaultButton;
    request.parent = parent;
    return dialogs().message(request);
}

} // namespace platform
