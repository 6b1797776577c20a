/*
 * Walks the source tree and fails when a core file includes a Qt Widgets or Qt Gui header. Files
 * are sorted out by name, the rest are searched as plain text with two patterns, and the hits are
 * gathered so that one run lists every offender.
 */
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// The core (every file under src/ that is not a window, dialog or UI helper)
// links Qt Core only. Qt's include root is on the core's include path, so a
// stray widget header would still compile there: this test catches it.
class TestCoreLayering : public QObject {
    Q_OBJECT
private slots:
    void coreIncludesNoWidgetOrGuiHeader()
    {
        const QString src = QStringLiteral(VERISCRIBE_SOURCE_DIR "/src");
        static const QRegularExpression uiFile(QStringLiteral("(_window|_dialog|_ui)\\.(cpp|h)$"));
        // The module name and the slash are optional, so both <QLabel> and <QtWidgets/QLabel>
        // match. The leading \s* can also take in blank lines above the include, which is why the
        // captured text is trimmed later.
        static const QRegularExpression guiInclude(
            QStringLiteral(
                "^\\s*#\\s*include\\s*[<\"](QtWidgets|QtGui|QtOpenGL|QtSvg)?/?"
                "(QtWidgets|QtGui|QApplication|QGuiApplication|QWidget|QDialog|QMessageBox|QPushButton|"
                "QLabel|QLineEdit|QCheckBox|QListWidget|QFileDialog|QMainWindow|QScreen|QIcon|QPixmap|"
                "QImage|QPainter|QColor|QFont|QCursor|QKeyEvent|QMouseEvent|QDesktopServices|QTextDocument)"
                "\\b"),
            QRegularExpression::MultilineOption);
        static const QRegularExpression moduleInclude(
            QStringLiteral("^\\s*#\\s*include\\s*[<\"](QtWidgets|QtGui)/"),
            QRegularExpression::MultilineOption);

        QStringList offenders;
        int coreFiles = 0;
        QDirIterator it(src, { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (uiFile.match(path).hasMatch() || path.endsWith(QStringLiteral("/main.cpp")))
                continue;
            ++coreFiles;
            QFile f(path);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
            const QString text = QString::fromUtf8(f.readAll());
            for (const auto* re : { &guiInclude, &moduleInclude }) {
                auto m = re->globalMatch(text);
                while (m.hasNext())
                    offenders << path.mid(src.size() + 1) + QStringLiteral(": ")
                            + m.next().captured(0).trimmed();
            }
        }
        // Without this check a wrong source directory would pass, since an empty walk finds no
        // offenders.
        QVERIFY2(coreFiles > 0, "no core sources found");
        // The module pattern stops at the slash, so two different <QtGui/...> lines in one file
        // give the same text.
        offenders.removeDuplicates();
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestCoreLayering)
#include "tst_core_layering.moc"
