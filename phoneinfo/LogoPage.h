#pragma once
// Page 3 of the phone-information window, "&Logo operátora": a logo file picked on the PC
// (a drive, folder and file list that follow each other) with its preview and sizes, then
// written into the phone or opened with its program; the phone's logo read back and saved,
// or deleted.

#include "InfoPage.h"

class PhoneInfoWindow;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

class LogoPage : public InfoPage
{
    Q_OBJECT
public:
    explicit LogoPage(PhoneInfoWindow &window);

    QString caption() const override;
    void pageShown() override;
    void loadSettings() override;
    void saveSettings() override;

    // The folder shown and the selected file's full path ("" when no file is selected).
    QString currentDrive() const;
    QString currentFolder() const { return m_folder; }
    QString selectedFile() const;

    // The lists' handlers, as the user's actions run them.
    void driveChosen();
    // Sets the folder list to the folder (on the drive shown) and refills the file list.
    bool openFolder(const QString &folder);
    void folderClicked();
    void fileClicked();

    // The logo buttons.
    void writeSelectedFile();
    void readAndSave();
    void deleteInPhone();
    void openWithProgram();

private:
    bool setDrive(const QString &root);
    void fillFolders();
    void folderChanged();

    PhoneInfoWindow &m_window;
    QComboBox *m_drives;
    QListWidget *m_folders;
    QListWidget *m_files;
    QFrame *m_previewFrame;
    QLabel *m_picture;
    QLabel *m_pictureSize;
    QLabel *m_fileSize;
    QPushButton *m_write;
    QPushButton *m_delete;
    QPushButton *m_read;
    QPushButton *m_open;
    QString m_folder;
    QString m_lastGoodDrive;
    QString m_previewPath;
};
