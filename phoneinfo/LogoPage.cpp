/*
 * Lets the user walk the PC's folders to a logo file, previews it and hands it to the phone
 * transfer. A new drive or folder goes through openFolder(), which sets m_folder, refills both
 * lists and selects the first file; fileClicked() then decodes that file and enables the write
 * button only once its picture is shown. The combo box has to stand on the right drive before
 * openFolder() is called, because the folder is checked against it. The actions that talk to the
 * phone do nothing while an exchange is running.
 */
#include "LogoPage.h"

#include "LogoPicker.h"
#include "PhoneInfoWindow.h"
#include "PhoneObjectFiles.h"
#include "StatePage.h"
#include "common/TextRoutines.h"
#include "host/MainWindowHost.h"
#include "platform/Dialogs.h"
#include "platform/FileAccess.h"
#include "platform/WaitCursor.h"
#include "settings/SettingKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::MsgButton;

namespace {

// Both names stand for the same role, on different widgets. DriveRootRole has to be Qt::UserRole,
// because QComboBox::addItem() stores its data there and findData() searches there by default.
constexpr int FolderRole = Qt::UserRole;
constexpr int DriveRootRole = Qt::UserRole;

QPushButton *button(const QString &caption, const QString &toolTip, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(toolTip);
    return b;
}

// A folder needs the read right to be listed and the execute right to reach what is in it, so both
// are asked. A path that does not exist fails at isDir().
bool folderOpens(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

} // namespace

LogoPage::LogoPage(PhoneInfoWindow &window) : InfoPage(nullptr), m_window(window)
{
    setObjectName(u"Page3"_s);
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(4, 4, 4, 4);

    auto *picker = new QGroupBox(u"Výběr souboru s logem"_s, this);
    auto *pickerGrid = new QGridLayout(picker);
    m_drives = new QComboBox(picker);
    m_drives->setObjectName(u"Drive1"_s);
    for (const PickerDrive &drive : PickerDrives())
        m_drives->addItem(drive.text, drive.root);
    m_folders = new QListWidget(picker);
    m_folders->setObjectName(u"Dir1"_s);
    m_files = new QListWidget(picker);
    m_files->setObjectName(u"File1"_s);
    pickerGrid->addWidget(m_drives, 0, 0);
    pickerGrid->addWidget(m_folders, 1, 0);
    pickerGrid->addWidget(m_files, 0, 1, 2, 1);
    columns->addWidget(picker, 3);

    auto *right = new QVBoxLayout;
    auto *preview = new QGroupBox(u"Náhled"_s, this);
    auto *previewLayout = new QVBoxLayout(preview);
    m_previewFrame = new QFrame(preview);
    m_previewFrame->setObjectName(u"Frame17"_s);
    m_previewFrame->setFrameShape(QFrame::NoFrame);
    m_previewFrame->setMinimumSize(160, 90);
    m_picture = new QLabel(m_previewFrame);
    m_picture->setObjectName(u"Picture1"_s);
    m_picture->hide();
    previewLayout->addWidget(m_previewFrame, 1);
    auto *sizes = new QGridLayout;
    m_pictureSize = new QLabel(u"00"_s, preview);
    m_pictureSize->setObjectName(u"Label28"_s);
    m_pictureSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_fileSize = new QLabel(u"00"_s, preview);
    m_fileSize->setObjectName(u"Label29"_s);
    m_fileSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sizes->addWidget(new QLabel(u"Obrázek :"_s, preview), 0, 0);
    sizes->addWidget(m_pictureSize, 0, 1);
    sizes->addWidget(new QLabel(u"[pixel]"_s, preview), 0, 2);
    sizes->addWidget(new QLabel(u"Soubor   :"_s, preview), 1, 0);
    sizes->addWidget(m_fileSize, 1, 1);
    sizes->addWidget(new QLabel(u"[Byte]"_s, preview), 1, 2);
    sizes->setColumnStretch(1, 1);
    previewLayout->addLayout(sizes);
    right->addWidget(preview, 1);

    auto *buttons = new QGridLayout;
    m_write = button(u"Zapsat do tel."_s, u"Nahrát logo do telefonu"_s, u"Command17"_s, this);
    m_open = button(u"Aplikace"_s, u"Spustit přidruženou aplikaci k obrázku"_s, u"Command16"_s, this);
    m_read =
        button(u"Načíst z tel."_s, u"Načíst logo z telefonu a uložit na disk"_s, u"Command20(0)"_s, this);
    m_delete = button(u"Smazat v tel."_s, u"Smazat logo v telefonu"_s, u"Command14(1)"_s, this);
    buttons->addWidget(m_write, 0, 0);
    buttons->addWidget(m_open, 0, 1);
    buttons->addWidget(m_read, 1, 0);
    buttons->addWidget(m_delete, 1, 1);
    right->addLayout(buttons);
    columns->addLayout(right, 2);

    // The activated signal comes only from the user's choice, so the setCurrentIndex() calls in
    // loadSettings() and driveChosen() do not run this handler again.
    connect(m_drives, &QComboBox::activated, this, &LogoPage::driveChosen);
    // A double click or Enter opens the highlighted folder; a click re-reads the files.
    connect(m_folders, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { openFolder(item->data(FolderRole).toString()); });
    connect(m_folders, &QListWidget::itemClicked, this, &LogoPage::folderClicked);
    connect(m_files, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            fileClicked();
    });
    connect(m_files, &QListWidget::itemDoubleClicked, this, &LogoPage::writeSelectedFile);
    connect(m_write, &QPushButton::clicked, this, &LogoPage::writeSelectedFile);
    connect(m_read, &QPushButton::clicked, this, &LogoPage::readAndSave);
    connect(m_delete, &QPushButton::clicked, this, &LogoPage::deleteInPhone);
    connect(m_open, &QPushButton::clicked, this, &LogoPage::openWithProgram);
    WrapTabFocus(m_delete, m_drives);

    // Until the settings say otherwise: the user's home.
    const int home = m_drives->findData(QDir::cleanPath(QDir::homePath()));
    // findData() gives -1 when the home is not in the list; the maximum turns that into 0, the
    // first entry.
    m_drives->setCurrentIndex(std::max(home, 0));
    m_lastGoodDrive = currentDrive();
    openFolder(m_drives->currentData(DriveRootRole).toString());
}

QString LogoPage::caption() const
{
    return u"&Logo operátora"_s;
}

QString LogoPage::currentDrive() const
{
    return m_drives->currentData(DriveRootRole).toString();
}

QString LogoPage::selectedFile() const
{
    const QListWidgetItem *item = m_files->currentItem();
    return item ? QDir(m_folder).filePath(item->text()) : QString();
}

// fileClicked() decodes nothing while the window is hidden, so a folder opened before then has no
// preview. Reading it again here gives fileClicked() another run, and the selection returns to the
// first file.
void LogoPage::pageShown()
{
    folderChanged();
    m_files->setFocus();
}

void LogoPage::loadSettings()
{
    // A saved drive or folder that is gone leaves the picker where it is, without a word.
    const QString drive = ReadSetting(Setting::PictureDrive);
    const int at = m_drives->findData(drive);
    if (!drive.isEmpty() && at >= 0 && folderOpens(drive)) {
        // The drive is set first, since openFolder() and the folder test below compare with
        // currentDrive().
        m_drives->setCurrentIndex(at);
        openFolder(drive);
    }
    m_lastGoodDrive = currentDrive();
    const QString folder = ReadSetting(Setting::PictureFolder);
    if (!folder.isEmpty() && FolderOnDrive(currentDrive(), folder) && folderOpens(folder))
        openFolder(folder);
}

void LogoPage::saveSettings()
{
    WriteSetting(Setting::PictureDrive, currentDrive());
    WriteSetting(Setting::PictureFolder, m_folder);
}

void LogoPage::driveChosen()
{
    const QString root = currentDrive();
    // The combo box already shows the new drive here, which openFolder() relies on. On failure
    // m_folder and both lists are still those of the old drive, so only the combo box has to be
    // set back.
    if (setDrive(root)) {
        m_lastGoodDrive = root;
        return;
    }
    platform::messageBox(u"Jednotka  "_s + m_drives->currentText() + u"  je nepřístupná !"_s,
                         u"Chyba zařízení"_s, MsgButton::Ok, platform::MsgIcon::Critical, MsgButton::Ok,
                         &m_window);
    // Back to the drive and the folders shown before.
    const int previous = m_drives->findData(m_lastGoodDrive);
    if (previous >= 0)
        m_drives->setCurrentIndex(previous);
}

bool LogoPage::setDrive(const QString &root)
{
    if (!folderOpens(root))
        return false;
    return openFolder(root);
}

// Returns false and changes nothing when the folder is off the drive shown or cannot be opened.
// Otherwise m_folder is set before the two refills, because both read it.
bool LogoPage::openFolder(const QString &folder)
{
    const QString path = QDir::cleanPath(folder);
    if (!FolderOnDrive(currentDrive(), path) || !folderOpens(path))
        return false;
    m_folder = path;
    fillFolders();
    folderChanged();
    return true;
}

void LogoPage::fillFolders()
{
    m_folders->clear();
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    for (const PickerFolder &f : PickerFolders(currentDrive(), m_folder)) {
        // The top row shows its whole path, since the file name of "/" is empty. The rows below
        // show their last part, indented two blanks a level: depth 3 gives 6 blanks.
        const QString name = f.depth == 0 ? f.path : QFileInfo(f.path).fileName();
        auto *item =
            new QListWidgetItem(f.open ? open : closed, QString(f.depth * 2, u' ') + name, m_folders);
        item->setData(FolderRole, f.path);
        item->setToolTip(f.path);
        if (f.path == m_folder)
            m_folders->setCurrentItem(item);
    }
}

void LogoPage::folderChanged()
{
    // With the signals blocked, clear() and setCurrentRow(0) do not reach fileClicked(), which is
    // called once below when the list is complete.
    const QSignalBlocker quiet(m_files);
    m_files->clear();
    m_files->addItems(LogoFilesIn(m_folder));
    if (m_files->count() == 0) {
        m_pictureSize->clear();
        m_fileSize->clear();
        m_picture->hide();
        m_write->setEnabled(false);
        m_open->setEnabled(false);
        return;
    }
    m_files->setCurrentRow(0);
    fileClicked();
}

void LogoPage::folderClicked()
{
    // Files may have come or gone since: the list is read again, the selection kept where it was.
    const int before = m_files->currentRow();
    {
        const QSignalBlocker quiet(m_files);
        m_files->clear();
        m_files->addItems(LogoFilesIn(m_folder));
    }
    if (m_files->count() == 0) {
        folderChanged();
        return;
    }
    // The row number is kept, not the name. With 3 files left, row 4 becomes 2, and -1 for no
    // selection becomes 0. An empty list has returned above, because clamp() needs an upper bound
    // of at least 0.
    m_files->setCurrentRow(std::clamp(before, 0, m_files->count() - 1));
    fileClicked();
}

void LogoPage::fileClicked()
{
    m_picture->hide();
    // Only a picture shown in the preview is written: the upload deletes the phone's logo
    // before it writes, so a file that is no picture would cost the phone its logo.
    m_write->setEnabled(false);
    m_open->setEnabled(true);
    const QString path = selectedFile();
    if (path.isEmpty())
        return;
    const platform::WaitCursor hourglass;
    // A picture already decoded is not read again when folderClicked() or pageShown() comes back
    // with the same path. While the window is hidden nothing is decoded, and the path test further
    // down then leaves with the write button off.
    if (path != m_previewPath && m_window.isVisible()) {
        m_window.setStatusText(u"Moment, načítám logo ..."_s);
        m_window.repaint();
        QImage image;
        QFile file;
        // Only a real file of a sane size is read; a file that cannot be read as a picture
        // keeps the preview hidden and shows no sizes.
        if (platform::OpenRegularFileForReading(file, path, 64 * 1024 * 1024).ok()) {
            QImageReader reader(&file);
            image = reader.read();
        }
        if (image.isNull()) {
            m_pictureSize->clear();
            m_fileSize->clear();
            m_window.setStatusText(QString());
            return;
        }
        m_picture->setPixmap(QPixmap::fromImage(image));
        m_picture->resize(image.size());
        // Set only after a decode that worked, so m_previewPath names the file whose pixmap
        // m_picture holds.
        m_previewPath = path;
    }
    // Reached with a different path only when the window is hidden; the pixmap then belongs to
    // another file, or there is none yet.
    if (path != m_previewPath) {
        m_window.setStatusText(QString());
        return;
    }
    const QSize picture = m_picture->pixmap().size();
    // Centred in the frame: a picture 100 wide in a frame of 160 starts at 30. One 200 wide starts
    // at -20, so both sides are cut equally.
    m_picture->move((m_previewFrame->width() - picture.width()) / 2,
                    (m_previewFrame->height() - picture.height()) / 2);
    m_picture->show();
    m_pictureSize->setText(u"%1 x %2"_s.arg(picture.width()).arg(picture.height()));
    const QFileInfo info(path);
    m_fileSize->setText(QString::number(info.size()));
    m_write->setEnabled(true);
    m_window.setStatusText(QString());
}

void LogoPage::writeSelectedFile()
{
    // A double click in the file list comes here too.
    const QString path = selectedFile();
    // A disabled button does not stop a double click in the list, so its state is asked here;
    // enabled means the picture is in the preview.
    if (path.isEmpty() || !m_write->isEnabled() || m_window.exchangeRunning())
        return;
    m_window.host().state().LastDialogFile = path;
    const PhoneInfoWindow::Busy busy(m_window);
    // The phone is probed first, so one that does not answer ends the matter before the upload
    // starts. busy lasts until the method returns.
    if (PhoneAnswersProbe())
        UploadFileToPhone(m_window, path, phoneobjects::LogoType());
}

void LogoPage::readAndSave()
{
    if (m_window.exchangeRunning())
        return;
    {
        const PhoneInfoWindow::Busy busy(m_window);
        DownloadObjectToFile(m_window, phoneobjects::LogoType());
        // The saved logo may have landed in the folder shown.
        folderClicked();
    }
    m_read->setFocus();
}

void LogoPage::deleteInPhone()
{
    if (m_window.exchangeRunning())
        return;
    m_window.host().setStatusPanelText(MainPanel::Message, QString());
    DeleteObjectAfterQuestion(m_window, phoneobjects::LogoType());
}

void LogoPage::openWithProgram()
{
    const QString path = selectedFile();
    // This also serves a file that could not be decoded, since fileClicked() leaves the button
    // enabled for it.
    if (!path.isEmpty())
        OpenFileWithAssociation(path);
}
