#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Settings text for projects given by code, numbered in that order, project
// `current` current. Each has a full section: Name "Site <code>" (or the
// name given at the same place in `names`), Directory /srv/<code in small
// letters>, no backup, Include Subdirectories Yes, Only Scan Linked Files
// No, Home Page home.htm, File Mask *.html.
inline QByteArray ProjectsIni(const QStringList& codes, int current, const QStringList& names = {})
{
    QByteArray text = "[Settings]\r\nNumber of Projects=" + QByteArray::number(codes.size())
        + "\r\nCurrent Project=" + QByteArray::number(current) + "\r\n[Projects]\r\n";
    for (int i = 0; i < codes.size(); ++i)
        text += "Project" + QByteArray::number(i + 1) + "=" + codes[i].toUtf8() + "\r\n";
    for (int i = 0; i < codes.size(); ++i) {
        const QByteArray code = codes[i].toUtf8();
        const QByteArray name = i < names.size() ? names[i].toUtf8() : "Site " + code;
        text += "[Project:" + code + "]\r\nName=" + name + "\r\nDirectory=/srv/" + code.toLower()
            + "\r\nBackup To=\r\nInclude Subdirectories=Yes\r\n"
              "Only Scan Linked Files=No\r\nHome Page=home.htm\r\nFile Mask=*.html\r\n";
    }
    return text;
}
