#pragma once

#include "base/browse_drives.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vs {

class ProgramEnvironment;

// frmBrowse: picks a directory from a drive list and a directory list. The
// caller points it at a start with SetBrowseStartDir, shows it modally and
// reads strBrowseResult (empty after Cancel). Browsing changes the process's
// current directory, and it stays changed after Cancel.
class frmBrowse : public QDialog {
    Q_OBJECT
public:
    explicit frmBrowse(ProgramEnvironment& context, QWidget* parent = nullptr);

    static inline const QString kTag = QStringLiteral("Browse");
    static constexpr int kHelpContextId = 23;

    // Points the directory list at `path`; false (and nothing changes) when
    // it is not a directory that can be listed.
    bool SetBrowseStartDir(const QString& path);
    // The directory the list has open.
    const QString& path() const { return path_; }
    // What OK returns and the label shows: the highlighted directory, or the
    // open one when none is highlighted.
    QString selectedDirectory() const;
    // Where the drive list comes from ("/" and the mounted volumes unless a test says otherwise).
    void setDriveSource(std::function<QStringList()> source);

    void Form_Activate();
    void btnOK_Click();
    void btnCancel_Click();
    void drvDrive_Change(int index);

    QString strBrowseResult;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void buildControls();
    void fillDrives();
    // Shows `dir` in the lists and makes it the current directory; false when it cannot be listed.
    bool setPath(const QString& dir);
    void fillDirectories();
    void fillFiles();
    void showPath();
    void selectDrive(const QString& drive);
    void openItem(QTreeWidgetItem* item);

    ProgramEnvironment& context_;
    std::function<QStringList()> driveSource_;
    QString path_;
    QString strLastDrive;
    DriveDirectories driveDirectories_;
    QStringList drives_;

    QGroupBox* frameSelect;
    QLabel* lblPath;
    QLabel* lblDir;
    QTreeWidget* dirDir1;
    QLabel* lblDrive;
    QComboBox* drvDrive;
    QLabel* lblFile;
    QListWidget* flFile;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};

} // namespace vs
