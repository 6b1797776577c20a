#pragma once

#include "common/recording_desktop.h"
#include "common/temp_program_dir.h"
#include "projects/program_context.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

// A program directory with a settings file, and a small web site:
// site/a.htm, site/b.html, site/notes.txt, site/sub/c.htm.
struct ProjectsFixture {
    ProjectsFixture()
    {
        for (const char* name : { "site/a.htm", "site/b.html", "site/notes.txt", "site/sub/c.htm" })
            program.write(QString::fromLatin1(name), "<p>x</p>");
        context = std::make_unique<vs::ProgramContext>(desktop, program.appPath());
        context->projects.LoadProjects();
    }

    // Writes the settings file and loads the table from it.
    void load(const QByteArray& ini)
    {
        program.write(QStringLiteral("htmlquil.ini"), ini);
        context->projects.LoadProjects();
    }

    QString site() const { return program.path(QStringLiteral("site")); }
    QByteArray ini() const { return program.read(QStringLiteral("htmlquil.ini")); }
    // The settings file without its window positions, which windows store as they close.
    QByteArray projectData() const
    {
        QByteArray data;
        bool windows = false;
        for (const QByteArray& line : ini().split('\n')) {
            if (line.startsWith('['))
                windows = line.trimmed().compare("[Windows]", Qt::CaseInsensitive) == 0;
            if (!windows && !line.isEmpty())
                data += line + '\n';
        }
        return data;
    }
    QString read(const QString& section, const QString& key)
    {
        return context->settings.ReadINI(section, key, QStringLiteral("<missing>"));
    }

    RecordingDesktop desktop;
    TempProgramDir program;
    std::unique_ptr<vs::ProgramContext> context;
};

// Projects 1 Web (WEB, in `site`, carrying Home Page and Only Scan Linked
// Files) and 2 Intranet (INT); project 1 is current.
inline QByteArray TwoProjectsIni(const QString& site)
{
    return "[Settings]\r\nNumber of Projects=2\r\nCurrent Project=1\r\n"
           "[Projects]\r\nProject1=WEB\r\nProject2=INT\r\n"
           "[Project:WEB]\r\nName=Web\r\nDirectory="
        + site.toUtf8()
        + "\r\nBackup To=\r\nInclude Subdirectories=yes\r\nOnly Scan Linked Files=Yes\r\n"
          "Home Page=start.htm\r\nFile Mask=*.htm*\r\n"
          "[Project:INT]\r\nName=Intranet\r\nDirectory="
        + site.toUtf8() + "/sub\r\nInclude Subdirectories=No\r\nFile Mask=*.htm\r\n";
}
