<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>main</name>
    <message>
        <source><byte value="xd"/>
HTML Veriscribe cannot start.</source>
        <translation><byte value="xd"/>
HTML Veriscribe kann nicht starten.</translation>
    </message>
    <message>
        <source>%1 is not a file that can be checked.</source>
        <translation>%1 ist keine Datei, die geprüft werden kann.</translation>
    </message>
</context>
<context>
    <name>vs::BackupPath</name>
    <message>
        <source>symbolic link in the backup directory </source>
        <translation>symbolische Verknüpfung im Sicherungsverzeichnis </translation>
    </message>
    <message>
        <source>not a directory </source>
        <translation>kein Verzeichnis: </translation>
    </message>
    <message>
        <source>cannot reach </source>
        <translation>nicht erreichbar: </translation>
    </message>
    <message>
        <source>cannot create the directory </source>
        <translation>das Verzeichnis kann nicht angelegt werden: </translation>
    </message>
    <message>
        <source>outside the backup directory </source>
        <translation>außerhalb des Sicherungsverzeichnisses </translation>
    </message>
    <message>
        <source>no backup directory is set</source>
        <translation>kein Sicherungsverzeichnis eingestellt</translation>
    </message>
    <message>
        <source>cannot write in </source>
        <translation>kein Schreibzugriff auf </translation>
    </message>
    <message>
        <source>the project directory or inside it</source>
        <translation>das Projektverzeichnis oder darin</translation>
    </message>
</context>
<context>
    <name>vs::BatchCache</name>
    <message>
        <source>the cache %1 could not be written: %2</source>
        <translation>der Zwischenspeicher %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the cache %1 is a symbolic link, which is never written through</source>
        <translation>der Zwischenspeicher %1 ist eine symbolische Verknüpfung, durch die nie geschrieben wird</translation>
    </message>
    <message>
        <source>the cache %1 is not a regular file</source>
        <translation>der Zwischenspeicher %1 ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>the cache %1 cannot be reached: %2</source>
        <translation>der Zwischenspeicher %1 ist nicht erreichbar: %2</translation>
    </message>
    <message>
        <source>the cache %1 is one of the pages being checked</source>
        <translation>der Zwischenspeicher %1 ist eine der geprüften Seiten</translation>
    </message>
    <message>
        <source>the cache %1 cannot be read: %2</source>
        <translation>der Zwischenspeicher %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is no cache of this program and is left as it is</source>
        <translation>%1 ist kein Zwischenspeicher dieses Programms und bleibt, wie er ist</translation>
    </message>
    <message>
        <source>%1 is a damaged cache and is left as it is</source>
        <translation>%1 ist ein beschädigter Zwischenspeicher und bleibt, wie er ist</translation>
    </message>
</context>
<context>
    <name>vs::BatchCheck</name>
    <message>
        <source> for --mask</source>
        <translation> für --mask</translation>
    </message>
    <message>
        <source> in project </source>
        <translation> im Projekt </translation>
    </message>
    <message>
        <source>standard output could not be written</source>
        <translation>die Standardausgabe konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>no file matched: </source>
        <translation>keine passende Datei: </translation>
    </message>
    <message>
        <source>project %1 (%2)</source>
        <translation>Projekt %1 (%2)</translation>
    </message>
    <message>
        <source> with mask &apos;%1&apos;</source>
        <translation> mit der Maske „%1“</translation>
    </message>
    <message>
        <source>--files-from %1: cannot be read: %2</source>
        <translation>--files-from %1: kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>Standardeingabe</translation>
    </message>
    <message>
        <source>default</source>
        <translation>Vorgabe</translation>
    </message>
    <message>
        <source>project %1 in the settings</source>
        <translation>Projekt %1 in den Einstellungen</translation>
    </message>
    <message>
        <source>the paths lie in different sites (%1 and %2): check each site on its own, or add --no-site</source>
        <translation>die Pfade liegen in verschiedenen Websites (%1 und %2): prüfen Sie jede Website für sich, oder geben Sie --no-site an</translation>
    </message>
    <message>
        <source>warning: </source>
        <translation>Warnung: </translation>
    </message>
    <message>
        <source>Settings file: %1
</source>
        <translation>Einstellungsdatei: %1
</translation>
    </message>
    <message>
        <source>Site file: none
</source>
        <translation>Website-Datei: keine
</translation>
    </message>
    <message>
        <source>Site file: %1
</source>
        <translation>Website-Datei: %1
</translation>
    </message>
    <message>
        <source>settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>vs::BatchDictionaries</name>
    <message>
        <source>unknown language &apos;%1&apos; for %2 (a language of the options, or a Hunspell dictionary name such as de_DE)</source>
        <translation>unbekannte Sprache „%1“ für %2 (eine Sprache der Optionen oder der Name eines Hunspell-Wörterbuchs wie de_DE)</translation>
    </message>
    <message>
        <source>cannot write a temporary file in %1</source>
        <translation>in %1 kann keine temporäre Datei geschrieben werden</translation>
    </message>
    <message>
        <source>unknown language &apos;%1&apos; for %2: no Hunspell dictionary of that name is installed</source>
        <translation>unbekannte Sprache „%1“ für %2: kein Hunspell-Wörterbuch dieses Namens ist installiert</translation>
    </message>
    <message>
        <source>cannot make a temporary directory: %1</source>
        <translation>es kann kein temporäres Verzeichnis angelegt werden: %1</translation>
    </message>
    <message>
        <source>the main dictionary cannot be loaded: %1</source>
        <translation>das Hauptwörterbuch kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>the secondary dictionary cannot be loaded: %1</source>
        <translation>das Zweitwörterbuch kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>the custom dictionary cannot be loaded: %1</source>
        <translation>das eigene Wörterbuch kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>%1 cannot be loaded: %2</source>
        <translation>%1 kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>(no %1)</source>
        <translation>(kein %1)</translation>
    </message>
    <message>
        <source> (not installed)</source>
        <translation> (nicht installiert)</translation>
    </message>
    <message>
        <source>
Hunspell dictionaries installed (usable by name): %1
</source>
        <translation>
Installierte Hunspell-Wörterbücher (mit Namen verwendbar): %1
</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Searched: %1
</source>
        <translation>Durchsucht: %1
</translation>
    </message>
    <message>
        <source>the site&apos;s word list cannot be loaded: %1</source>
        <translation>die Wortliste der Website lässt sich nicht laden: %1</translation>
    </message>
</context>
<context>
    <name>vs::BatchJobs</name>
    <message>
        <source>: cannot be read: </source>
        <translation>: kann nicht gelesen werden: </translation>
    </message>
    <message>
        <source>: too large to check</source>
        <translation>: zu groß für die Prüfung</translation>
    </message>
    <message>
        <source>: not valid UTF-8, though it declares UTF-8</source>
        <translation>: kein gültiges UTF-8, obwohl die Datei UTF-8 angibt</translation>
    </message>
    <message>
        <source>: binary data, not an HTML page</source>
        <translation>: Binärdaten, keine HTML-Seite</translation>
    </message>
    <message>
        <source>: a line too long to read</source>
        <translation>: eine Zeile ist zu lang zum Lesen</translation>
    </message>
    <message>
        <source><byte value="xd"/>Checking: %1 of %2 files</source>
        <translation><byte value="xd"/>Prüfung: %1 von %2 Dateien</translation>
    </message>
    <message>
        <source>: standard input cannot be read: </source>
        <translation>: die Standardeingabe kann nicht gelesen werden: </translation>
    </message>
</context>
<context>
    <name>vs::BatchOptions</name>
    <message>
        <source> needs a value</source>
        <translation> braucht einen Wert</translation>
    </message>
    <message>
        <source>--jobs needs a whole number from 1 to %1, not &apos;%2&apos;</source>
        <translation>--jobs braucht eine ganze Zahl von 1 bis %1, nicht „%2“</translation>
    </message>
    <message>
        <source> takes no value</source>
        <translation> nimmt keinen Wert</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>--project checks a project&apos;s files; name no PATH with it</source>
        <translation>--project prüft die Dateien eines Projekts; nennen Sie dazu keinen PFAD</translation>
    </message>
    <message>
        <source>Usage: veriscribe                           start the spell checker&apos;s window
       veriscribe check [options] PATH...   check HTML files from the command line
       veriscribe --version                 show the version
       veriscribe --help                    show this text

See &apos;veriscribe check --help&apos; for the options of the check.
</source>
        <translation>Aufruf: veriscribe                           das Fenster der Rechtschreibprüfung öffnen
        veriscribe check [Optionen] PFAD...  HTML-Dateien auf der Kommandozeile prüfen
        veriscribe --version                 die Version zeigen
        veriscribe --help                    diesen Text zeigen

Die Optionen der Prüfung zeigt „veriscribe check --help“.
</translation>
    </message>
    <message>
        <source>--format takes &apos;text&apos;, &apos;json&apos;, &apos;sarif&apos; or &apos;github&apos;, not &apos;%1&apos;</source>
        <translation>--format nimmt „text“, „json“, „sarif“ oder „github“, nicht „%1“</translation>
    </message>
    <message>
        <source>--color takes &apos;auto&apos;, &apos;never&apos; or &apos;always&apos;, not &apos;%1&apos;</source>
        <translation>--color nimmt „auto“, „never“ oder „always“, nicht „%1“</translation>
    </message>
    <message>
        <source>--project checks a project&apos;s files; give no --files-from with it</source>
        <translation>--project prüft die Dateien eines Projekts; geben Sie dazu kein --files-from an</translation>
    </message>
    <message>
        <source>name a PATH to check, --files-from FILE, or --project CODE</source>
        <translation>nennen Sie einen zu prüfenden PFAD, --files-from DATEI oder --project KÜRZEL</translation>
    </message>
    <message>
        <source>standard input gives either the list of --files-from - or a page &apos;-&apos;, not both</source>
        <translation>die Standardeingabe liefert entweder die Liste von --files-from - oder eine Seite „-“, nicht beides</translation>
    </message>
    <message>
        <source>--unique lists words, not places: it goes with --format text or json only</source>
        <translation>--unique listet Wörter, keine Stellen: es geht nur mit --format text oder json</translation>
    </message>
    <message>
        <source>command line</source>
        <translation>Befehlszeile</translation>
    </message>
    <message>
        <source>--set needs KEY=VALUE, not &apos;%1&apos;</source>
        <translation>--set braucht SCHLÜSSEL=WERT, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--set: there is no option &apos;%1&apos; (--show-settings lists them)</source>
        <translation>--set: es gibt keine Option &apos;%1&apos; (--show-settings listet sie auf)</translation>
    </message>
    <message>
        <source>Usage: veriscribe check [options] PATH...
       veriscribe check [options] --files-from FILE
       veriscribe check [options] --project CODE

Reports every unknown word of the HTML files named, or found in the
directories named, or of a project of the settings file. Files are never
changed. The settings of the data directory give the defaults: the one
VERISCRIBE_HOME names, or else the per-user one. A site file veriscribe.ini
in the checked directory or a parent (up to the repository&apos;s root) stands
over them, and the command line over both.
</source>
        <translation>Aufruf: veriscribe check [Optionen] PFAD...
        veriscribe check [Optionen] --files-from DATEI
        veriscribe check [Optionen] --project KÜRZEL

Meldet jedes unbekannte Wort der genannten HTML-Dateien, der HTML-Dateien in
den genannten Verzeichnissen oder eines Projekts der Einstellungsdatei.
Dateien werden nie verändert. Die Einstellungen des Datenverzeichnisses geben
die Vorgaben: des Verzeichnisses, das VERISCRIBE_HOME nennt, sonst des
Verzeichnisses des Benutzers. Eine Website-Datei veriscribe.ini im geprüften
Verzeichnis oder darüber (bis zur Wurzel des Repositorys) gilt vor ihnen, und
die Befehlszeile vor beiden.
</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>check the files of the project CODE (its directory, mask and subdirectory setting)</source>
        <translation>die Dateien des Projekts KÜRZEL prüfen (sein Verzeichnis, seine Maske und seine Einstellung zu Unterverzeichnissen)</translation>
    </message>
    <message>
        <source>as a PATH: read one page from standard input</source>
        <translation>als PFAD: eine Seite von der Standardeingabe lesen</translation>
    </message>
    <message>
        <source>the name the page from standard input is shown by (default &quot;-&quot;)</source>
        <translation>der Name, unter dem die Seite der Standardeingabe erscheint (Vorgabe „-“)</translation>
    </message>
    <message>
        <source>check the paths listed in FILE, one a line (&quot;-&quot;: standard input), relative to the current directory; a listed file is checked when the mask matches its name</source>
        <translation>die in DATEI aufgeführten Pfade prüfen, einer je Zeile („-“: Standardeingabe), relativ zum aktuellen Verzeichnis; eine aufgeführte Datei wird geprüft, wenn die Maske auf ihren Namen passt</translation>
    </message>
    <message>
        <source>the list of --files-from is separated by NUL bytes</source>
        <translation>die Liste von --files-from ist durch NUL-Bytes getrennt</translation>
    </message>
    <message>
        <source>file mask for directories, such as &quot;*.htm*;*.shtml&quot;; it replaces a project&apos;s or the site&apos;s mask</source>
        <translation>Dateimaske für Verzeichnisse, etwa „*.htm*;*.shtml“; sie ersetzt die Maske eines Projekts oder der Website</translation>
    </message>
    <message>
        <source>do not walk into subdirectories</source>
        <translation>keine Unterverzeichnisse durchsuchen</translation>
    </message>
    <message>
        <source>main language: a language of the options (&quot;German&quot;, &quot;English (US only)&quot;), a dictionary file&apos;s name (&quot;American&quot;), or a Hunspell name such as de_DE; any case</source>
        <translation>Hauptsprache: eine Sprache der Optionen („German“, „English (US only)“), der Name einer Wörterbuchdatei („American“) oder ein Hunspell-Name wie de_DE; Groß- und Kleinschreibung beliebig</translation>
    </message>
    <message>
        <source>secondary language, the same way; &quot;(none)&quot; for none</source>
        <translation>Zweitsprache, ebenso; „(none)“ für keine</translation>
    </message>
    <message>
        <source>custom dictionary (.vtc word list) instead of the settings&apos; one</source>
        <translation>eigenes Wörterbuch (.vtc-Wortliste) statt des eingestellten</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>set any option key of the settings&apos; [Veriscribe] section, such as &quot;Ignore Words in UPPERCASE=No&quot;; --show-settings lists the keys</source>
        <translation>einen beliebigen Optionsschlüssel des Abschnitts [Veriscribe] der Einstellungen setzen, etwa „Ignore Words in UPPERCASE=No“; --show-settings listet die Schlüssel auf</translation>
    </message>
    <message>
        <source>print every option in force and where it came from (settings, site file, command line or default), then stop</source>
        <translation>jede geltende Option zeigen und woher sie kommt (Einstellungen, Website-Datei, Befehlszeile oder Vorgabe), dann aufhören</translation>
    </message>
    <message>
        <source>read no site file veriscribe.ini</source>
        <translation>keine Website-Datei veriscribe.ini lesen</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>add suggestions to each unknown word</source>
        <translation>jedem unbekannten Wort Vorschläge beifügen</translation>
    </message>
    <message>
        <source>files checked at once (default: one per core)</source>
        <translation>so viele Dateien gleichzeitig prüfen (Vorgabe: eine je Kern)</translation>
    </message>
    <message>
        <source>one JSON document instead of lines</source>
        <translation>ein JSON-Dokument statt Zeilen</translation>
    </message>
    <message>
        <source>one SARIF 2.1.0 log, for code scanning</source>
        <translation>ein SARIF-2.1.0-Protokoll, für Code Scanning</translation>
    </message>
    <message>
        <source>one GitHub Actions warning command a finding</source>
        <translation>ein GitHub-Actions-Warnbefehl je Fund</translation>
    </message>
    <message>
        <source>colour the path, the position and the word: auto (on a terminal, unless NO_COLOR is set), always or never</source>
        <translation>Pfad, Stelle und Wort farbig: auto (auf einem Terminal, wenn NO_COLOR nicht gesetzt ist), always oder never</translation>
    </message>
    <message>
        <source>each unknown word once, with its count</source>
        <translation>jedes unbekannte Wort nur einmal, mit seiner Anzahl</translation>
    </message>
    <message>
        <source>keep each page&apos;s findings in FILE; a page whose bytes, dictionaries, site file and options are unchanged is not checked again</source>
        <translation>die Funde jeder Seite in DATEI aufbewahren; eine Seite, deren Bytes, Wörterbücher, Website-Datei und Optionen unverändert sind, wird nicht erneut geprüft</translation>
    </message>
    <message>
        <source>pass when no file matched (otherwise exit status 2)</source>
        <translation>bestehen, wenn keine Datei passt (sonst Rückgabewert 2)</translation>
    </message>
    <message>
        <source>list the language names and the dictionaries found for each</source>
        <translation>die Sprachnamen und die für jede gefundenen Wörterbücher auflisten</translation>
    </message>
    <message>
        <source>show this text</source>
        <translation>diesen Text zeigen</translation>
    </message>
    <message>
        <source>
The site file holds keys of [Veriscribe] as the options write them,
&quot;Words=FILE&quot; (the site&apos;s word list, relative to the file: one word a line,
UTF-8, # comments), and &quot;File Mask&quot; and &quot;Include Subdirectories&quot; in a
section [Project].

Output: PATH:LINE:COLUMN: unknown word &apos;WORD&apos;, sorted by file and position.
Exit status: 0 no unknown word, 1 unknown words found, 2 the check could not
be done as asked (usage, missing or unreadable file, dictionary, site file,
no file matched).
</source>
        <translation>
Die Website-Datei enthält Schlüssel von [Veriscribe], wie die Optionen sie
schreiben, „Words=DATEI“ (die Wortliste der Website, relativ zur Datei: ein
Wort je Zeile, UTF-8, #-Kommentare) und „File Mask“ und „Include
Subdirectories“ in einem Abschnitt [Project].

Ausgabe: PFAD:ZEILE:SPALTE: unknown word &apos;WORT&apos;, nach Datei und Stelle sortiert.
Rückgabewert: 0 kein unbekanntes Wort, 1 unbekannte Wörter gefunden, 2 die
Prüfung war wie verlangt nicht möglich (Aufruf, fehlende oder unlesbare Datei,
Wörterbuch, Website-Datei, keine passende Datei).
</translation>
    </message>
    <message>
        <source>--project CODE</source>
        <translation>--project KÜRZEL</translation>
    </message>
    <message>
        <source>--stdin-name PATH</source>
        <translation>--stdin-name PFAD</translation>
    </message>
    <message>
        <source>--files-from FILE</source>
        <translation>--files-from DATEI</translation>
    </message>
    <message>
        <source>--mask MASK</source>
        <translation>--mask MASKE</translation>
    </message>
    <message>
        <source>--lang NAME</source>
        <translation>--lang NAME</translation>
    </message>
    <message>
        <source>--secondary NAME</source>
        <translation>--secondary NAME</translation>
    </message>
    <message>
        <source>--custom FILE</source>
        <translation>--custom DATEI</translation>
    </message>
    <message>
        <source>--set KEY=VALUE</source>
        <translation>--set SCHLÜSSEL=WERT</translation>
    </message>
    <message>
        <source>--jobs N</source>
        <translation>--jobs N</translation>
    </message>
    <message>
        <source>--color WHEN</source>
        <translation>--color WANN</translation>
    </message>
    <message>
        <source>--cache FILE</source>
        <translation>--cache DATEI</translation>
    </message>
</context>
<context>
    <name>vs::BatchWalk</name>
    <message>
        <source>: directory cannot be read</source>
        <translation>: Verzeichnis kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>: the directory could not be walked to its end</source>
        <translation>: das Verzeichnis konnte nicht bis zum Ende durchsucht werden</translation>
    </message>
    <message>
        <source>: not a regular file</source>
        <translation>: keine reguläre Datei</translation>
    </message>
    <message>
        <source>invalid mask &apos;%1&apos;</source>
        <translation>ungültige Maske „%1“</translation>
    </message>
    <message>
        <source>project %1 names no directory</source>
        <translation>das Projekt %1 nennt kein Verzeichnis</translation>
    </message>
    <message>
        <source>--project %1: the settings file %2 holds no such project</source>
        <translation>--project %1: die Einstellungsdatei %2 enthält kein solches Projekt</translation>
    </message>
    <message>
        <source>: directory cannot be read: </source>
        <translation>: Verzeichnis kann nicht gelesen werden: </translation>
    </message>
    <message>
        <source>: 1 name that is not valid UTF-8 cannot be checked</source>
        <translation>: 1 Name, der kein gültiges UTF-8 ist, kann nicht geprüft werden</translation>
    </message>
    <message>
        <source>: %1 names that are not valid UTF-8 cannot be checked</source>
        <translation>: %1 Namen, die kein gültiges UTF-8 sind, können nicht geprüft werden</translation>
    </message>
    <message>
        <source>: a name that is not valid UTF-8 is not checked</source>
        <translation>: ein Name, der kein gültiges UTF-8 ist, wird nicht geprüft</translation>
    </message>
</context>
<context>
    <name>vs::CustomDictionary</name>
    <message>
        <source>%1 was not found</source>
        <translation>%1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>%1 is too large for a word list</source>
        <translation>%1 ist zu groß für eine Wortliste</translation>
    </message>
    <message>
        <source>%1 is not a text file</source>
        <translation>%1 ist keine Textdatei</translation>
    </message>
    <message>
        <source>%1: the last line has no line end</source>
        <translation>%1: die letzte Zeile hat kein Zeilenende</translation>
    </message>
    <message>
        <source>%1 could not be created: %2</source>
        <translation>%1 konnte nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>nothing could be written</source>
        <translation>es konnte nichts geschrieben werden</translation>
    </message>
    <message>
        <source>%1: the word could not be added: %2</source>
        <translation>%1: das Wort konnte nicht hinzugefügt werden: %2</translation>
    </message>
    <message>
        <source>%1: the word could not be removed: %2</source>
        <translation>%1: Das Wort konnte nicht entfernt werden: %2</translation>
    </message>
</context>
<context>
    <name>vs::CustomDictionaryName</name>
    <message>
        <source>The text editor could not be started to show the custom dictionary (</source>
        <translation>Der Texteditor konnte nicht gestartet werden, um das eigene Wörterbuch zu zeigen (</translation>
    </message>
</context>
<context>
    <name>vs::Desktop</name>
    <message>
        <source>HTML Veriscribe</source>
        <translation>HTML Veriscribe</translation>
    </message>
    <message>
        <source>HTML Quillforge</source>
        <translation>HTML Quillforge</translation>
    </message>
</context>
<context>
    <name>vs::DetailsChecks</name>
    <message>
        <source>The project name is missing. Each defined project must have a name.</source>
        <translation>Der Projektname fehlt. Jedes definierte Projekt muss einen Namen haben.</translation>
    </message>
    <message>
        <source>The project name you entered already exists. Each defined project name must be unique.</source>
        <translation>Der eingegebene Projektname ist bereits vorhanden. Jeder Projektname darf nur einmal vorkommen.</translation>
    </message>
    <message>
        <source>The project code is missing. Each defined project must have a code.</source>
        <translation>Das Projektkürzel fehlt. Jedes definierte Projekt muss ein Kürzel haben.</translation>
    </message>
    <message>
        <source>The project code may contain only the letters A to Z and the digits 0 to 9.</source>
        <translation>Das Projektkürzel darf nur die Buchstaben A bis Z und die Ziffern 0 bis 9 enthalten.</translation>
    </message>
    <message>
        <source>The HTML file mask may not contain blanks, line breaks or any of the characters &lt; &gt; &quot; \ / : |.</source>
        <translation>Die HTML-Dateimaske darf keine Leerzeichen, Zeilenumbrüche und keines der Zeichen &lt; &gt; &quot; \ / : | enthalten.</translation>
    </message>
    <message>
        <source>The project code you entered already exists. Each defined project code must be unique.</source>
        <translation>Das eingegebene Projektkürzel ist bereits vorhanden. Jedes Projektkürzel darf nur einmal vorkommen.</translation>
    </message>
    <message>
        <source>Unable to access the specified directory. Make sure that the full path of an existing directory is specified.</source>
        <translation>Auf das angegebene Verzeichnis kann nicht zugegriffen werden. Geben Sie den vollständigen Pfad eines vorhandenen Verzeichnisses an.</translation>
    </message>
    <message>
        <source>The backup directory must be different from the project directory.</source>
        <translation>Das Sicherungsverzeichnis muss sich vom Projektverzeichnis unterscheiden.</translation>
    </message>
    <message>
        <source>The backup directory may not exist below the project directory when Include subdirectories is selected.</source>
        <translation>Das Sicherungsverzeichnis darf nicht unterhalb des Projektverzeichnisses liegen, wenn „Unterverzeichnisse einbeziehen“ gewählt ist.</translation>
    </message>
    <message>
        <source>The project name </source>
        <translation>Der Projektname </translation>
    </message>
    <message>
        <source> is a reserved name. Please enter a different one.</source>
        <translation> ist reserviert. Bitte geben Sie einen anderen ein.</translation>
    </message>
    <message>
        <source>The project code </source>
        <translation>Das Projektkürzel </translation>
    </message>
    <message>
        <source> is a reserved code. Please enter a different one.</source>
        <translation> ist reserviert. Bitte geben Sie ein anderes ein.</translation>
    </message>
</context>
<context>
    <name>vs::DictionaryManifest</name>
    <message>
        <source>%1 was not found</source>
        <translation>%1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>%1 is too large for a dictionary manifest</source>
        <translation>%1 ist zu groß für eine Wörterbuchbeschreibung</translation>
    </message>
    <message>
        <source>%1 is not a dictionary manifest</source>
        <translation>%1 ist keine Wörterbuchbeschreibung</translation>
    </message>
    <message>
        <source>%1 is not UTF-8 text</source>
        <translation>%1 ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>%1, line %2: expected &quot;hunspell NAME&quot;</source>
        <translation>%1, Zeile %2: „hunspell NAME“ erwartet</translation>
    </message>
    <message>
        <source>%1 names the Hunspell dictionary %2, whose .aff and .dic files were not found in %3</source>
        <translation>%1 nennt das Hunspell-Wörterbuch %2, dessen .aff- und .dic-Dateien in %3 nicht gefunden wurden</translation>
    </message>
    <message>
        <source>%1 names no Hunspell dictionary</source>
        <translation>%1 nennt kein Hunspell-Wörterbuch</translation>
    </message>
</context>
<context>
    <name>vs::DictionarySetup</name>
    <message>
        <source>Unable to initialize the spelling module. Please report to technical support (</source>
        <translation>Das Rechtschreibmodul kann nicht gestartet werden. Bitte melden Sie dies dem technischen Support (</translation>
    </message>
    <message>
        <source>) error code: </source>
        <translation>), Fehlercode: </translation>
    </message>
    <message>
        <source>The secondary dictionary selected in Options was not found (</source>
        <translation>Das in den Optionen gewählte Zweitwörterbuch wurde nicht gefunden (</translation>
    </message>
    <message>
        <source>). The spell-check will proceed using only the main diciotnary. </source>
        <translation>). Die Rechtschreibprüfung wird nur mit dem Hauptwörterbuch fortgesetzt. </translation>
    </message>
    <message>
        <source>Would you like information on downloading and installing additional dictionaries?</source>
        <translation>Möchten Sie Informationen zum Herunterladen und Installieren weiterer Wörterbücher?</translation>
    </message>
    <message>
        <source>The dictionary selected in Options could not be used (</source>
        <translation>Das in den Optionen gewählte Wörterbuch konnte nicht verwendet werden (</translation>
    </message>
    <message>
        <source>The secondary dictionary selected in Options could not be used (</source>
        <translation>Das in den Optionen gewählte Zweitwörterbuch konnte nicht verwendet werden (</translation>
    </message>
    <message>
        <source>An error has occurred in the spelling module forcing a halt of the current run. Please report error code </source>
        <translation>Ein Fehler im Rechtschreibmodul hat die laufende Prüfung angehalten. Bitte melden Sie den Fehlercode </translation>
    </message>
    <message>
        <source> to technical support (</source>
        <translation> dem technischen Support (</translation>
    </message>
    <message>
        <source>The custom dictionary specified in Options (</source>
        <translation>Das in den Optionen angegebene eigene Wörterbuch (</translation>
    </message>
    <message>
        <source>) could not be used and a backup could not be saved (</source>
        <translation>) konnte nicht verwendet werden, und es konnte keine Sicherungskopie gespeichert werden (</translation>
    </message>
    <message>
        <source>). Specify a different custom dictionary in Options.</source>
        <translation>). Geben Sie in den Optionen ein anderes eigenes Wörterbuch an.</translation>
    </message>
    <message>
        <source>Unable to use the custom dictionary specified in Options. A new one was created. The original one was saved as </source>
        <translation>Das in den Optionen angegebene eigene Wörterbuch kann nicht verwendet werden. Ein neues wurde angelegt. Das ursprüngliche wurde gespeichert als </translation>
    </message>
    <message>
        <source>Unable to access custom dictionary file (</source>
        <translation>Auf die Datei des eigenen Wörterbuchs kann nicht zugegriffen werden (</translation>
    </message>
    <message>
        <source>). Any words added to the dictionary during spell-checking will not be saved in a permenent custom dictionary. (Error code: </source>
        <translation>). Wörter, die während der Prüfung hinzugefügt werden, werden nicht dauerhaft in einem eigenen Wörterbuch gespeichert. (Fehlercode: </translation>
    </message>
    <message>
        <source>The site&apos;s word list %1 could not be loaded (%2). The run goes on without it.</source>
        <translation>Die Wortliste der Website %1 ließ sich nicht laden (%2). Die Prüfung geht ohne sie weiter.</translation>
    </message>
</context>
<context>
    <name>vs::FileExclusion</name>
    <message>
        <source>&amp;Files Selected: %1</source>
        <translation>Ausgewählte &amp;Dateien: %1</translation>
    </message>
    <message>
        <source>Files to E&amp;xclude: %1</source>
        <translation>Aus&amp;zuschließende Dateien: %1</translation>
    </message>
</context>
<context>
    <name>vs::FileMask</name>
    <message>
        <source>The HTML file mask defined for this project is invalid. At least one must be entered. Separate multiple masks with a semicolon (;).</source>
        <translation>Die für dieses Projekt festgelegte HTML-Dateimaske ist ungültig. Mindestens eine muss eingegeben werden. Trennen Sie mehrere Masken durch ein Semikolon (;).</translation>
    </message>
</context>
<context>
    <name>vs::FileReplace</name>
    <message>
        <source>File changed on disk during the check</source>
        <translation>Die Datei wurde während der Prüfung auf dem Datenträger geändert</translation>
    </message>
    <message>
        <source>The backup would be the file itself</source>
        <translation>Die Sicherungskopie wäre die Datei selbst</translation>
    </message>
    <message>
        <source>The backup did not read back as written</source>
        <translation>Die Sicherungskopie ließ sich nicht so zurücklesen, wie sie geschrieben wurde</translation>
    </message>
    <message>
        <source>The file did not read back as written</source>
        <translation>Die Datei ließ sich nicht so zurücklesen, wie sie geschrieben wurde</translation>
    </message>
    <message>
        <source>The file has several hard links</source>
        <translation>Die Datei hat mehrere harte Verknüpfungen</translation>
    </message>
</context>
<context>
    <name>vs::FileWriter</name>
    <message>
        <source>keep extended attribute %1: %2</source>
        <translation>erweitertes Attribut %1 erhalten: %2</translation>
    </message>
    <message>
        <source>the file has %1 hard links, which replacing it would cut off</source>
        <translation>die Datei hat %1 harte Verknüpfungen, die beim Ersetzen getrennt würden</translation>
    </message>
    <message>
        <source>the file was changed by another program meanwhile</source>
        <translation>die Datei wurde inzwischen von einem anderen Programm geändert</translation>
    </message>
    <message>
        <source>put back the file another program changed meanwhile (kept as %1): %2</source>
        <translation>die inzwischen von einem anderen Programm geänderte Datei zurücklegen (aufbewahrt als %1): %2</translation>
    </message>
</context>
<context>
    <name>vs::FindingOutput</name>
    <message>
        <source>Checked </source>
        <translation>Geprüft: </translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>word</source>
        <translation>Wort</translation>
    </message>
    <message>
        <source>words</source>
        <translation>Wörter</translation>
    </message>
    <message>
        <source>no unknown words.</source>
        <translation>keine unbekannten Wörter.</translation>
    </message>
    <message>
        <source>unknown word</source>
        <translation>unbekanntes Wort</translation>
    </message>
    <message>
        <source>unknown words</source>
        <translation>unbekannte Wörter</translation>
    </message>
    <message>
        <source> in </source>
        <translation> in </translation>
    </message>
    <message>
        <source>path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>paths</source>
        <translation>Pfade</translation>
    </message>
    <message>
        <source> could not be checked.</source>
        <translation> nicht prüfbar.</translation>
    </message>
    <message>
        <source>note: this comment is no spell-check switch; it is read as an ordinary comment</source>
        <translation>Hinweis: dieser Kommentar ist kein Schalter der Rechtschreibprüfung; er wird als gewöhnlicher Kommentar gelesen</translation>
    </message>
    <message>
        <source>note: </source>
        <translation>Hinweis: </translation>
    </message>
</context>
<context>
    <name>vs::FinishFile</name>
    <message>
        <source>    0 changes made. File not modified.</source>
        <translation>    0 Änderungen vorgenommen. Datei nicht geändert.</translation>
    </message>
    <message>
        <source>    File successfully backed up.</source>
        <translation>    Datei erfolgreich gesichert.</translation>
    </message>
    <message>
        <source>    File modified: 1 change made.</source>
        <translation>    Datei geändert: 1 Änderung vorgenommen.</translation>
    </message>
    <message>
        <source>    File modified: </source>
        <translation>    Datei geändert: </translation>
    </message>
    <message>
        <source> changes made.</source>
        <translation> Änderungen vorgenommen.</translation>
    </message>
    <message>
        <source>    Unable to backup file. Error code: </source>
        <translation>    Datei kann nicht gesichert werden. Fehlercode: </translation>
    </message>
    <message>
        <source>    Not a text file. File not modified.</source>
        <translation>    Keine Textdatei. Datei nicht geändert.</translation>
    </message>
    <message>
        <source>No backup path for the file</source>
        <translation>Kein Sicherungspfad für die Datei</translation>
    </message>
    <message>
        <source>    File changed on disk during the check. File not modified.</source>
        <translation>    Datei wurde während der Prüfung auf dem Datenträger geändert. Datei nicht geändert.</translation>
    </message>
    <message>
        <source>    The file has several hard links and no backup is kept. File not modified.</source>
        <translation>    Die Datei hat mehrere harte Verknüpfungen, und es wird keine Sicherungskopie angelegt. Datei nicht geändert.</translation>
    </message>
    <message>
        <source>    Unable to modify file. Error code: </source>
        <translation>    Datei kann nicht geändert werden. Fehlercode: </translation>
    </message>
    <message>
        <source>The backup directory specified for this project is invalid: </source>
        <translation>Das für dieses Projekt angegebene Sicherungsverzeichnis ist ungültig: </translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Do you want to continue even though no backups will be kept?</source>
        <translation><byte value="xd"/><byte value="xd"/>Möchten Sie fortfahren, obwohl keine Sicherungskopien angelegt werden?</translation>
    </message>
    <message>
        <source>    The file is a link leading outside the project. File not modified.</source>
        <translation>    Die Datei ist eine Verknüpfung, die aus dem Projekt hinausführt. Datei nicht geändert.</translation>
    </message>
    <message>
        <source>    Changes not saved: no backups can be made. File not modified.</source>
        <translation>    Änderungen nicht gespeichert: Es können keine Sicherungskopien angelegt werden. Datei nicht geändert.</translation>
    </message>
    <message>
        <source>The file </source>
        <translation>Die Datei </translation>
    </message>
    <message>
        <source> could not be backed up and was not modified.<byte value="xd"/><byte value="xd"/>Do you want to continue checking the remaining files without modifying any of them?</source>
        <translation> konnte nicht gesichert werden und wurde nicht geändert.<byte value="xd"/><byte value="xd"/>Möchten Sie die übrigen Dateien weiter prüfen, ohne eine davon zu ändern?</translation>
    </message>
</context>
<context>
    <name>vs::HelpWindow</name>
    <message>
        <source>HTML Veriscribe Help</source>
        <translation>HTML Veriscribe – Hilfe</translation>
    </message>
    <message>
        <source>The help file %1 could not be opened: %2.</source>
        <translation>Die Hilfedatei %1 konnte nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>The help file %1 holds no topic %2.</source>
        <translation>Die Hilfedatei %1 enthält kein Thema %2.</translation>
    </message>
</context>
<context>
    <name>vs::HunspellDictionary</name>
    <message>
        <source>%1 is not a Hunspell word list</source>
        <translation>%1 ist keine Hunspell-Wortliste</translation>
    </message>
    <message>
        <source>%1: the encoding %2 is not supported</source>
        <translation>%1: die Kodierung %2 wird nicht unterstützt</translation>
    </message>
</context>
<context>
    <name>vs::LanguageTable</name>
    <message>
        <source>The dictionary selected in Options was not found (</source>
        <translation>Das in den Optionen gewählte Wörterbuch wurde nicht gefunden (</translation>
    </message>
    <message>
        <source>Would you like information on downloading and installing additional dictionaries?</source>
        <translation>Möchten Sie Informationen zum Herunterladen und Installieren weiterer Wörterbücher?</translation>
    </message>
</context>
<context>
    <name>vs::ListBuilder</name>
    <message>
        <source>Left out: </source>
        <translation>Ausgelassen: </translation>
    </message>
    <message>
        <source>An error has occurred while building the list of files in the current project. This is probably due to an incorrectly specified HTML File Mask, or a file list that is too long. The displayed file list will be incomplete.</source>
        <translation>Beim Erstellen der Dateiliste des aktuellen Projekts ist ein Fehler aufgetreten. Wahrscheinlich ist die HTML-Dateimaske falsch angegeben oder die Dateiliste zu lang. Die angezeigte Dateiliste ist unvollständig.</translation>
    </message>
    <message>
        <source>link leading outside the project</source>
        <translation>Verknüpfung, die aus dem Projekt hinausführt</translation>
    </message>
    <message>
        <source>links leading outside the project</source>
        <translation>Verknüpfungen, die aus dem Projekt hinausführen</translation>
    </message>
    <message>
        <source>name that is not valid UTF-8</source>
        <translation>Name, der kein gültiges UTF-8 ist</translation>
    </message>
    <message>
        <source>names that are not valid UTF-8</source>
        <translation>Namen, die kein gültiges UTF-8 sind</translation>
    </message>
    <message>
        <source>folder that cannot be read</source>
        <translation>Ordner, der nicht gelesen werden kann</translation>
    </message>
    <message>
        <source>folders that cannot be read</source>
        <translation>Ordner, die nicht gelesen werden können</translation>
    </message>
</context>
<context>
    <name>vs::OptionTable</name>
    <message>
        <source>check the ALT text of IMG tags, or not</source>
        <translation>den ALT-Text von IMG-Tags prüfen oder nicht</translation>
    </message>
    <message>
        <source>check titles, placeholders, labels and other attribute text, or not</source>
        <translation>Titel, Platzhalter, Beschriftungen und anderen Text in Attributen prüfen oder nicht</translation>
    </message>
    <message>
        <source>leave SCRIPT and STYLE contents unchecked, or check them</source>
        <translation>den Inhalt von SCRIPT und STYLE nicht prüfen oder doch prüfen</translation>
    </message>
    <message>
        <source>leave PRE, CODE, KBD, SAMP, VAR and TT contents unchecked, or check them</source>
        <translation>den Inhalt von PRE, CODE, KBD, SAMP, VAR und TT nicht prüfen oder doch prüfen</translation>
    </message>
    <message>
        <source>leave elements marked spellcheck=&quot;false&quot;, translate=&quot;no&quot; or class &quot;notranslate&quot; unchecked, or check them</source>
        <translation>Elemente mit spellcheck=&quot;false&quot;, translate=&quot;no&quot; oder der Klasse &quot;notranslate&quot; auslassen oder doch prüfen</translation>
    </message>
    <message>
        <source>ignore words in UPPERCASE, or look them up</source>
        <translation>Wörter in GROSSBUCHSTABEN ignorieren oder nachschlagen</translation>
    </message>
    <message>
        <source>ignore words with numbers, or look them up</source>
        <translation>Wörter mit Ziffern ignorieren oder nachschlagen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; takes %2 or %3, not &apos;%4&apos;</source>
        <translation>&apos;%1&apos; nimmt %2 oder %3, nicht &apos;%4&apos;</translation>
    </message>
    <message>
        <source>What is checked</source>
        <translation>Was geprüft wird</translation>
    </message>
    <message>
        <source>Which words are looked up</source>
        <translation>Welche Wörter nachgeschlagen werden</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Wörterbücher</translation>
    </message>
    <message>
        <source>Options of the windows only</source>
        <translation>Optionen nur der Fenster</translation>
    </message>
    <message>
        <source>check text inside lang=&quot;...&quot; (or xml:lang) with that language&apos;s dictionary, or all with the main language</source>
        <translation>Text in lang=&quot;...&quot; (oder xml:lang) mit dem Wörterbuch dieser Sprache prüfen, oder alles mit der Hauptsprache</translation>
    </message>
</context>
<context>
    <name>vs::ProgramDirectory</name>
    <message>
        <source>VERISCRIBE_HOME names %1, which is not a directory.</source>
        <translation>VERISCRIBE_HOME nennt %1, das kein Verzeichnis ist.</translation>
    </message>
    <message>
        <source>The program directory %1 named by VERISCRIBE_HOME could not be created.</source>
        <translation>Das von VERISCRIBE_HOME genannte Programmverzeichnis %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The program directory %1 named by VERISCRIBE_HOME cannot be written.</source>
        <translation>In das von VERISCRIBE_HOME genannte Programmverzeichnis %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Neither the data directory %1 nor the program directory %2 can be written.</source>
        <translation>Weder in das Datenverzeichnis %1 noch in das Programmverzeichnis %2 kann geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>vs::ProjectList</name>
    <message>
        <source>No more projects can be defined: %1 projects is the most this program can hold. Remove a project before you create a new one.</source>
        <translation>Es können keine weiteren Projekte definiert werden: Dieses Programm kann höchstens %1 Projekte aufnehmen. Entfernen Sie ein Projekt, bevor Sie ein neues anlegen.</translation>
    </message>
</context>
<context>
    <name>vs::QtDesktop</name>
    <message>
        <source>No application for text files could be started.</source>
        <translation>Es konnte kein Programm für Textdateien gestartet werden.</translation>
    </message>
</context>
<context>
    <name>vs::ReadFileLines</name>
    <message>
        <source>Unable to open </source>
        <translation>Kann nicht geöffnet werden: </translation>
    </message>
    <message>
        <source>. Continue analysis with next file?</source>
        <translation>. Mit der nächsten Datei fortfahren?</translation>
    </message>
    <message>
        <source>An error has occurred while reading </source>
        <translation>Beim Lesen ist ein Fehler aufgetreten: </translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>This file uses an end-of-line marker of ASCII 10 (0A hex) instead of the DOS/Windows standard of ASCII 13, ASCII 10 (0D0A hex). This program cannot process this type of file. To correct the problem, open the file in a DOS/Windows text editor and resave it.<byte value="xd"/><byte value="xd"/>Continue with next file?</source>
        <translation><byte value="xd"/><byte value="xd"/>Diese Datei verwendet als Zeilenende ASCII 10 (0A hex) statt des DOS/Windows-Standards ASCII 13, ASCII 10 (0D0A hex). Dieses Programm kann solche Dateien nicht verarbeiten. Öffnen Sie die Datei in einem DOS/Windows-Texteditor und speichern Sie sie erneut, um das Problem zu beheben.<byte value="xd"/><byte value="xd"/>Mit der nächsten Datei fortfahren?</translation>
    </message>
    <message>
        <source>. The system reported: </source>
        <translation>. Das System meldete: </translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Datei zu groß</translation>
    </message>
    <message>
        <source>The file changed while it was read</source>
        <translation>Die Datei wurde geändert, während sie gelesen wurde</translation>
    </message>
    <message>
        <source>Not enough memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
</context>
<context>
    <name>vs::ReadyToCheck</name>
    <message>
        <source>Do you want to refresh the file list before proceeding?</source>
        <translation>Möchten Sie die Dateiliste aktualisieren, bevor Sie fortfahren?</translation>
    </message>
    <message>
        <source>&amp;Proceed</source>
        <translation>&amp;Fortfahren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>vs::RunRecords</name>
    <message>
        <source>%1 cannot be created</source>
        <translation>%1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>As the run wrote it</source>
        <translation>Wie die Prüfung sie schrieb</translation>
    </message>
    <message>
        <source>Changed since the run</source>
        <translation>Seit der Prüfung geändert</translation>
    </message>
    <message>
        <source>Restored </source>
        <translation>Wiederhergestellt am </translation>
    </message>
    <message>
        <source>No backup was kept</source>
        <translation>Keine Sicherungskopie angelegt</translation>
    </message>
    <message>
        <source>Backup missing or changed</source>
        <translation>Sicherungskopie fehlt oder wurde geändert</translation>
    </message>
    <message>
        <source>restored </source>
        <translation>wiederhergestellt am </translation>
    </message>
    <message>
        <source>, left alone.</source>
        <translation>, nicht angetastet.</translation>
    </message>
    <message>
        <source>no backup was kept, left alone.</source>
        <translation>keine Sicherungskopie angelegt, nicht angetastet.</translation>
    </message>
    <message>
        <source>backup missing or changed, left alone.</source>
        <translation>Sicherungskopie fehlt oder wurde geändert, nicht angetastet.</translation>
    </message>
    <message>
        <source>: changed since the run, left alone.</source>
        <translation>: seit der Prüfung geändert, nicht angetastet.</translation>
    </message>
    <message>
        <source>: backup missing or changed, left alone.</source>
        <translation>: Sicherungskopie fehlt oder wurde geändert, nicht angetastet.</translation>
    </message>
    <message>
        <source>: could not be restored: </source>
        <translation>: konnte nicht wiederhergestellt werden: </translation>
    </message>
    <message>
        <source>: restored.</source>
        <translation>: wiederhergestellt.</translation>
    </message>
    <message>
        <source>The record of the run could not be updated: </source>
        <translation>Die Aufzeichnung der Prüfung konnte nicht aktualisiert werden: </translation>
    </message>
    <message>
        <source>: changed by another program while being restored, left alone.</source>
        <translation>: während der Wiederherstellung von einem anderen Programm geändert, nicht angetastet.</translation>
    </message>
</context>
<context>
    <name>vs::RunReport</name>
    <message>
        <source>File </source>
        <translation>Datei </translation>
    </message>
    <message>
        <source> of </source>
        <translation> von </translation>
    </message>
    <message>
        <source>] An error occurred forcing this program to halt. Currently being accessed is file number </source>
        <translation>] Ein Fehler hat dieses Programm angehalten. Zurzeit wird auf die Datei mit der Nummer </translation>
    </message>
    <message>
        <source>). The problem may be specific to this file (try excluding it) or due to a project-wide problem (try reducing the number of files included).<byte value="xd"/><byte value="xd"/>If you cannot solve this problem or if you believe it is due a fault of this software, please send the offending file and any related information to </source>
        <translation>) zugegriffen. Das Problem kann an dieser Datei liegen (schließen Sie sie probeweise aus) oder das ganze Projekt betreffen (verringern Sie probeweise die Zahl der einbezogenen Dateien).<byte value="xd"/><byte value="xd"/>Wenn Sie das Problem nicht lösen können oder es für einen Fehler dieses Programms halten, senden Sie bitte die betroffene Datei und alle zugehörigen Angaben an </translation>
    </message>
    <message>
        <source>. Thank you.</source>
        <translation>. Vielen Dank.</translation>
    </message>
    <message>
        <source>Run finished: </source>
        <translation>Prüfung beendet: </translation>
    </message>
    <message>
        <source>Run closed before it finished: </source>
        <translation>Prüfung vor dem Ende geschlossen: </translation>
    </message>
    <message>
        <source>Run halted before it finished: </source>
        <translation>Prüfung vor dem Ende abgebrochen: </translation>
    </message>
    <message>
        <source>file checked</source>
        <translation>Datei geprüft</translation>
    </message>
    <message>
        <source>files checked</source>
        <translation>Dateien geprüft</translation>
    </message>
    <message>
        <source>file modified</source>
        <translation>Datei geändert</translation>
    </message>
    <message>
        <source>files modified</source>
        <translation>Dateien geändert</translation>
    </message>
    <message>
        <source>change made</source>
        <translation>Änderung vorgenommen</translation>
    </message>
    <message>
        <source>changes made</source>
        <translation>Änderungen vorgenommen</translation>
    </message>
    <message>
        <source>file with errors</source>
        <translation>Datei mit Fehlern</translation>
    </message>
    <message>
        <source>files with errors</source>
        <translation>Dateien mit Fehlern</translation>
    </message>
    <message>
        <source> report </source>
        <translation> Bericht </translation>
    </message>
    <message>
        <source>Finished: </source>
        <translation>Fertig: </translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source> checked</source>
        <translation> geprüft</translation>
    </message>
    <message>
        <source>No dictionary for language %1; checked as %2</source>
        <translation>Kein Wörterbuch für die Sprache %1; geprüft als %2</translation>
    </message>
</context>
<context>
    <name>vs::SettingsStore</name>
    <message>
        <source>it is UTF-16 text</source>
        <translation>sie ist UTF-16-Text</translation>
    </message>
    <message>
        <source>it is not a text file</source>
        <translation>sie ist keine Textdatei</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read (%2). HTML Veriscribe goes on with its default settings and will not overwrite the file.</source>
        <translation>Die Einstellungsdatei %1 konnte nicht gelesen werden (%2). HTML Veriscribe arbeitet mit seinen Standardeinstellungen weiter und überschreibt die Datei nicht.</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>the file exists but could not be read: %1</source>
        <translation>die Datei ist vorhanden, konnte aber nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The settings file %1 could not be written (%2). The change you just made has not been saved.</source>
        <translation>Die Einstellungsdatei %1 konnte nicht geschrieben werden (%2). Ihre letzte Änderung wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>another program has held its lock file %1.lock for %2 seconds</source>
        <translation>ein anderes Programm hält seine Sperrdatei %1.lock seit %2 Sekunden</translation>
    </message>
</context>
<context>
    <name>vs::SiteSettings</name>
    <message>
        <source>%1: cannot be read (%2)</source>
        <translation>%1: lässt sich nicht lesen (%2)</translation>
    </message>
    <message>
        <source>site file %1</source>
        <translation>Website-Datei %1</translation>
    </message>
    <message>
        <source>unknown section [%1], not read</source>
        <translation>unbekannter Abschnitt [%1], nicht gelesen</translation>
    </message>
    <message>
        <source>section [%1] given twice: only the first is read</source>
        <translation>Abschnitt [%1] doppelt: nur der erste wird gelesen</translation>
    </message>
    <message>
        <source>not a KEY=VALUE line: &apos;%1&apos;</source>
        <translation>keine Zeile SCHLÜSSEL=WERT: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; stands before any section</source>
        <translation>&apos;%1&apos; steht vor jedem Abschnitt</translation>
    </message>
    <message>
        <source>&apos;%1&apos; given again: an earlier line counts</source>
        <translation>&apos;%1&apos; noch einmal: eine frühere Zeile gilt</translation>
    </message>
    <message>
        <source>unknown key &apos;%1&apos;, not read</source>
        <translation>unbekannter Schlüssel &apos;%1&apos;, nicht gelesen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; belongs to the program&apos;s own settings; a site file may not set it</source>
        <translation>&apos;%1&apos; gehört zu den eigenen Einstellungen des Programms; eine Website-Datei darf es nicht setzen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is empty</source>
        <translation>&apos;%1&apos; ist leer</translation>
    </message>
    <message>
        <source>&apos;%1&apos; takes &apos;Yes&apos; or &apos;No&apos;, not &apos;%2&apos;</source>
        <translation>&apos;%1&apos; nimmt &apos;Yes&apos; oder &apos;No&apos;, nicht &apos;%2&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; names no file</source>
        <translation>&apos;%1&apos; nennt keine Datei</translation>
    </message>
    <message>
        <source>the word list &apos;%1&apos; does not exist (%2)</source>
        <translation>die Wortliste &apos;%1&apos; gibt es nicht (%2)</translation>
    </message>
    <message>
        <source>the word list &apos;%1&apos; lies outside the site file&apos;s directory</source>
        <translation>die Wortliste &apos;%1&apos; liegt außerhalb des Verzeichnisses der Website-Datei</translation>
    </message>
    <message>
        <source>the word list &apos;%1&apos; is not a file</source>
        <translation>die Wortliste &apos;%1&apos; ist keine Datei</translation>
    </message>
    <message>
        <source>the word list %1 cannot be read (%2)</source>
        <translation>die Wortliste %1 lässt sich nicht lesen (%2)</translation>
    </message>
    <message>
        <source>the word list %1 is not UTF-8 text</source>
        <translation>die Wortliste %1 ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>the word list %1 could not be copied for the run (%2)</source>
        <translation>die Wortliste %1 ließ sich für die Prüfung nicht kopieren (%2)</translation>
    </message>
    <message>
        <source>The site file %1 cannot be used:

%2

The run goes on with the program&apos;s settings.</source>
        <translation>Die Website-Datei %1 lässt sich nicht verwenden:

%2

Die Prüfung geht mit den Einstellungen des Programms weiter.</translation>
    </message>
    <message>
        <source>The site file %1 cannot be used (%2); runs of this project use the program&apos;s settings.</source>
        <translation>Die Website-Datei %1 lässt sich nicht verwenden (%2); Prüfungen dieses Projekts verwenden die Einstellungen des Programms.</translation>
    </message>
    <message>
        <source>The site file %1 holds settings for this project; its runs use them.</source>
        <translation>Die Website-Datei %1 enthält Einstellungen für dieses Projekt; seine Prüfungen verwenden sie.</translation>
    </message>
    <message>
        <source>The site file %1 holds settings for this project and names the word list %2; its runs use both.</source>
        <translation>Die Website-Datei %1 enthält Einstellungen für dieses Projekt und nennt die Wortliste %2; seine Prüfungen verwenden beides.</translation>
    </message>
</context>
<context>
    <name>vs::SpellDictionaries</name>
    <message>
        <source>%1 is already loaded</source>
        <translation>%1 ist bereits geladen</translation>
    </message>
    <message>
        <source>too many main dictionaries</source>
        <translation>zu viele Hauptwörterbücher</translation>
    </message>
    <message>
        <source>too many custom dictionaries</source>
        <translation>zu viele eigene Wörterbücher</translation>
    </message>
</context>
<context>
    <name>vs::SpellRun</name>
    <message>
        <source>Initializing . . .</source>
        <translation>Initialisierung . . .</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>&amp;Fortsetzen</translation>
    </message>
    <message>
        <source>Processing: </source>
        <translation>Verarbeitung: </translation>
    </message>
    <message>
        <source>Another spell-check run is working on the files of this project (</source>
        <translation>Eine andere Rechtschreibprüfung bearbeitet gerade die Dateien dieses Projekts (</translation>
    </message>
    <message>
        <source>). Wait until it has finished, then start this run again.</source>
        <translation>). Warten Sie, bis sie beendet ist, und starten Sie diese Prüfung dann erneut.</translation>
    </message>
    <message>
        <source>The record of this run for Restore could not be written: </source>
        <translation>Die Aufzeichnung dieser Prüfung für „Wiederherstellen“ konnte nicht geschrieben werden: </translation>
    </message>
</context>
<context>
    <name>vs::WindowHelpers</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>vs::WordContext</name>
    <message>
        <source>Conte&amp;xt View    (</source>
        <translation>Kon&amp;textansicht    (</translation>
    </message>
    <message>
        <source>Conte&amp;xt View    %1    (</source>
        <translation>Kon&amp;textansicht    %1    (</translation>
    </message>
    <message>
        <source>in the ALT text of &lt;%1&gt;</source>
        <translation>im ALT-Text von &lt;%1&gt;</translation>
    </message>
    <message>
        <source>in the %1 of &lt;%2&gt;</source>
        <translation>im Attribut %1 von &lt;%2&gt;</translation>
    </message>
    <message>
        <source>Word Not in Dictionary</source>
        <translation>Wort nicht im Wörterbuch</translation>
    </message>
    <message>
        <source>%1 - checked in %2</source>
        <translation>%1 – geprüft auf %2</translation>
    </message>
</context>
<context>
    <name>vs::WordDecisions</name>
    <message>
        <source>[No suggestions]</source>
        <translation>[Keine Vorschläge]</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>De&amp;lete All</source>
        <translation>Alle lö&amp;schen</translation>
    </message>
    <message>
        <source>Chang&amp;e All</source>
        <translation>Alle än&amp;dern</translation>
    </message>
    <message>
        <source>The Change To box contains a word that is not found in the main or custom dictionaries. Do you want to use this word and continue checking?</source>
        <translation>Das Feld „Ändern in“ enthält ein Wort, das weder im Hauptwörterbuch noch in den eigenen Wörterbüchern steht. Möchten Sie dieses Wort verwenden und die Prüfung fortsetzen?</translation>
    </message>
    <message>
        <source>Can&apos;t add the word to the current custom dictionary (</source>
        <translation>Das Wort kann dem aktuellen eigenen Wörterbuch nicht hinzugefügt werden (</translation>
    </message>
    <message>
        <source>).<byte value="xd"/>
Please report error code to </source>
        <translation>).<byte value="xd"/>
Bitte melden Sie den Fehlercode an </translation>
    </message>
    <message>
        <source>Do you want to save changes already made to the current file?</source>
        <translation>Möchten Sie die bereits vorgenommenen Änderungen an der aktuellen Datei speichern?</translation>
    </message>
    <message>
        <source>Can&apos;t take the word back out of the current custom dictionary (</source>
        <translation>Das Wort kann nicht wieder aus dem aktuellen eigenen Wörterbuch entfernt werden (</translation>
    </message>
    <message>
        <source>Can&apos;t add the word to the site&apos;s word list %1 (%2). Nothing was added.</source>
        <translation>Das Wort lässt sich nicht in die Wortliste der Website %1 aufnehmen (%2). Nichts wurde aufgenommen.</translation>
    </message>
    <message>
        <source>Can&apos;t take the word back out of the site&apos;s word list %1 (%2).</source>
        <translation>Das Wort lässt sich nicht wieder aus der Wortliste der Website %1 nehmen (%2).</translation>
    </message>
    <message>
        <source>another program changed it meanwhile</source>
        <translation>ein anderes Programm hat sie inzwischen geändert</translation>
    </message>
</context>
<context>
    <name>vs::WordLoop</name>
    <message>
        <source>An unexpected error occurred while processing file </source>
        <translation>Beim Verarbeiten der Datei ist ein unerwarteter Fehler aufgetreten: </translation>
    </message>
    <message>
        <source>. Please report to technical support (</source>
        <translation>. Bitte melden Sie dies dem technischen Support (</translation>
    </message>
    <message>
        <source>) error code: </source>
        <translation>), Fehlercode: </translation>
    </message>
    <message>
        <source> Processing will continue with the next file.</source>
        <translation> Die Verarbeitung wird mit der nächsten Datei fortgesetzt.</translation>
    </message>
</context>
<context>
    <name>vs::frmAskCap</name>
    <message>
        <source>Add Capitalized Word</source>
        <translation>Großgeschriebenes Wort hinzufügen</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
    <message>
        <source>Is this word always capitalized?</source>
        <translation>Wird dieses Wort immer großgeschrieben?</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Wort</translation>
    </message>
    <message>
        <source>Do not ask me again (use reply as default)</source>
        <translation>Nicht mehr fragen (Antwort als Vorgabe verwenden)</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>vs::frmBrowse</name>
    <message>
        <source>Select Directory</source>
        <translation>Verzeichnis auswählen</translation>
    </message>
    <message>
        <source>Selected Directory</source>
        <translation>Ausgewähltes Verzeichnis</translation>
    </message>
    <message>
        <source>&amp;Directories:</source>
        <translation>&amp;Verzeichnisse:</translation>
    </message>
    <message>
        <source>Dri&amp;ves:</source>
        <translation>&amp;Laufwerke:</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Dateien:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Drive </source>
        <translation>Laufwerk </translation>
    </message>
    <message>
        <source> not ready.</source>
        <translation> ist nicht bereit.</translation>
    </message>
</context>
<context>
    <name>vs::frmBuildList</name>
    <message>
        <source>Building file list...</source>
        <translation>Dateiliste wird erstellt...</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Sind Sie sicher?</translation>
    </message>
    <message>
        <source> files found</source>
        <translation> Dateien gefunden</translation>
    </message>
</context>
<context>
    <name>vs::frmCheckWord</name>
    <message>
        <source>Word Not in Dictionary</source>
        <translation>Wort nicht im Wörterbuch</translation>
    </message>
    <message>
        <source>Not in Dictionary</source>
        <translation>Nicht im Wörterbuch</translation>
    </message>
    <message>
        <source>Change To</source>
        <translation>Ändern in</translation>
    </message>
    <message>
        <source>Suggestions</source>
        <translation>Vorschläge</translation>
    </message>
    <message>
        <source>Not in Dictionary:</source>
        <translation>Nicht im Wörterbuch:</translation>
    </message>
    <message>
        <source>Change &amp;To:</source>
        <translation>&amp;Ändern in:</translation>
    </message>
    <message>
        <source>Suggestio&amp;ns:</source>
        <translation>&amp;Vorschläge:</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorieren</translation>
    </message>
    <message>
        <source>Igno&amp;re All</source>
        <translation>Alle ign&amp;orieren</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>Chang&amp;e All</source>
        <translation>Alle än&amp;dern</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>Hin&amp;zufügen</translation>
    </message>
    <message>
        <source>&amp;Suggest</source>
        <translation>Vorschla&amp;gen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Skip &amp;File</source>
        <translation>Ü&amp;berspringen</translation>
    </message>
    <message>
        <source>Conte&amp;xt View</source>
        <translation>Kon&amp;textansicht</translation>
    </message>
    <message>
        <source>Context View</source>
        <translation>Kontextansicht</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Take back the last decision in this file (Ctrl+Z)</source>
        <translation>Die letzte Entscheidung in dieser Datei zurücknehmen (Strg+Z)</translation>
    </message>
    <message>
        <source>the custom dictionary</source>
        <translation>das eigene Wörterbuch</translation>
    </message>
    <message>
        <source>the site&apos;s word list</source>
        <translation>die Wortliste der Website</translation>
    </message>
    <message>
        <source>Add t&amp;o:</source>
        <translation>&amp;Aufnehmen in:</translation>
    </message>
</context>
<context>
    <name>vs::frmDetails</name>
    <message>
        <source>&amp;Files in Project Directories:</source>
        <translation>Dat&amp;eien in den Projektverzeichnissen:</translation>
    </message>
    <message>
        <source>Project Properties</source>
        <translation>Projekteigenschaften</translation>
    </message>
    <message>
        <source>Project Name</source>
        <translation>Projektname</translation>
    </message>
    <message>
        <source>&amp;Project Name:</source>
        <translation>&amp;Projektname:</translation>
    </message>
    <message>
        <source>Project &amp;Code:</source>
        <translation>Projekt&amp;kürzel:</translation>
    </message>
    <message>
        <source>Bro&amp;wse...</source>
        <translation>Du&amp;rchsuchen...</translation>
    </message>
    <message>
        <source>Include &amp;subdirectories</source>
        <translation>&amp;Unterverzeichnisse einbeziehen</translation>
    </message>
    <message>
        <source>Brows&amp;e...</source>
        <translation>Durch&amp;suchen...</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>Ak&amp;tualisieren</translation>
    </message>
    <message>
        <source>Project Location</source>
        <translation>Projektort</translation>
    </message>
    <message>
        <source>&amp;Directory:</source>
        <translation>&amp;Verzeichnis:</translation>
    </message>
    <message>
        <source>Bac&amp;kups to:</source>
        <translation>Sicherungen &amp;nach:</translation>
    </message>
    <message>
        <source>HTML File &amp;Mask:</source>
        <translation>HTML-Datei&amp;maske:</translation>
    </message>
</context>
<context>
    <name>vs::frmFiles</name>
    <message>
        <source>&amp;Files Selected: 0</source>
        <translation>Ausgewählte &amp;Dateien: 0</translation>
    </message>
    <message>
        <source>Files to E&amp;xclude: 0</source>
        <translation>Aus&amp;zuschließende Dateien: 0</translation>
    </message>
    <message>
        <source>&amp;Modify Project...</source>
        <translation>Projekt &amp;bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Exclude Files &gt;&gt;</source>
        <translation>Dateien aus&amp;schließen &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Other...</source>
        <translation>&amp;Andere...</translation>
    </message>
    <message>
        <source>&amp;Exclude</source>
        <translation>A&amp;usschließen</translation>
    </message>
    <message>
        <source>&amp;Include</source>
        <translation>&amp;Einschließen</translation>
    </message>
    <message>
        <source>Excl. &amp;All</source>
        <translation>Alle aussch&amp;l.</translation>
    </message>
    <message>
        <source>I&amp;ncl. All</source>
        <translation>Alle ei&amp;nschl.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Project: </source>
        <translation>Projekt: </translation>
    </message>
    <message>
        <source>The directory specified for this project is not currently accessible.<byte value="xd"/><byte value="xd"/>Click the Modify Project button to change the directory.</source>
        <translation>Auf das für dieses Projekt angegebene Verzeichnis kann zurzeit nicht zugegriffen werden.<byte value="xd"/><byte value="xd"/>Klicken Sie auf „Projekt bearbeiten“, um das Verzeichnis zu ändern.</translation>
    </message>
    <message>
        <source>Select a Single File</source>
        <translation>Eine einzelne Datei auswählen</translation>
    </message>
    <message>
        <source>HTML (*.htm*)|*.htm*|All files (*.*)|*.*</source>
        <translation>HTML (*.htm*)|*.htm*|Alle Dateien (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>vs::frmMain</name>
    <message>
        <source>HTML Veriscribe</source>
        <translation>HTML Veriscribe</translation>
    </message>
    <message>
        <source>Current Selection</source>
        <translation>Aktuelle Auswahl</translation>
    </message>
    <message>
        <source>Project Name:</source>
        <translation>Projektname:</translation>
    </message>
    <message>
        <source>Files Selected:</source>
        <translation>Ausgewählte Dateien:</translation>
    </message>
    <message>
        <source>&amp;Select Project...</source>
        <translation>Projekt &amp;auswählen...</translation>
    </message>
    <message>
        <source>&amp;Refresh File List</source>
        <translation>Datei&amp;liste aktualisieren</translation>
    </message>
    <message>
        <source>S&amp;pell Check</source>
        <translation>Rechtschreib&amp;prüfung</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>(not refreshed)</source>
        <translation>(nicht aktualisiert)</translation>
    </message>
    <message>
        <source>* Getting Started *</source>
        <translation>* Erste Schritte *</translation>
    </message>
    <message>
        <source>In order to begin using this program, you must define a Website Project that you will be working with. You define projects using the Project Manager window.</source>
        <translation>Um mit diesem Programm zu arbeiten, müssen Sie zuerst ein Website-Projekt definieren, mit dem Sie arbeiten werden. Projekte definieren Sie im Fenster „Projektverwaltung“.</translation>
    </message>
    <message>
        <source>Click the Select Project button in the main window to open the Project Manager window.</source>
        <translation>Klicken Sie im Hauptfenster auf „Projekt auswählen“, um die Projektverwaltung zu öffnen.</translation>
    </message>
    <message>
        <source>Refer to Quick Start in Help for further details.</source>
        <translation>Weitere Einzelheiten finden Sie unter „Schnellstart“ in der Hilfe.</translation>
    </message>
    <message>
        <source>You are using version %1 of this program (%2-bit).</source>
        <translation>Sie verwenden Version %1 dieses Programms (%2 Bit).</translation>
    </message>
    <message>
        <source>Unable to initiate spell-check.  Please report to technical support (</source>
        <translation>Die Rechtschreibprüfung kann nicht gestartet werden.  Bitte melden Sie dies dem technischen Support (</translation>
    </message>
    <message>
        <source>) error code: X1-</source>
        <translation>), Fehlercode: X1-</translation>
    </message>
    <message>
        <source>Res&amp;tore...</source>
        <translation>&amp;Wiederherstellen...</translation>
    </message>
    <message>
        <source>Put back the backups of pages a spell check changed</source>
        <translation>Die Sicherungskopien der Seiten zurückholen, die eine Rechtschreibprüfung geändert hat</translation>
    </message>
</context>
<context>
    <name>vs::frmProject</name>
    <message>
        <source>Project Manager</source>
        <translation>Projektverwaltung</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Eigenschaften</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>Ent&amp;fernen</translation>
    </message>
    <message>
        <source>&amp;Defined Projects</source>
        <translation>&amp;Definierte Projekte</translation>
    </message>
    <message>
        <source>&amp;Select</source>
        <translation>&amp;Auswählen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Are you sure?</source>
        <translation>Sind Sie sicher?</translation>
    </message>
    <message>
        <source>The last defined project cannot be removed. Click Properties to change its definitions.</source>
        <translation>Das letzte definierte Projekt kann nicht entfernt werden. Klicken Sie auf „Eigenschaften“, um seine Angaben zu ändern.</translation>
    </message>
</context>
<context>
    <name>vs::frmRestore</name>
    <message>
        <source>Restore from Backups</source>
        <translation>Aus Sicherungskopien wiederherstellen</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Projekt</translation>
    </message>
    <message>
        <source>Pages modified</source>
        <translation>Geänderte Seiten</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Prüfungen</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>Pages of the run</source>
        <translation>Seiten der Prüfung</translation>
    </message>
    <message>
        <source>R&amp;uns that modified pages:</source>
        <translation>&amp;Prüfungen, die Seiten geändert haben:</translation>
    </message>
    <message>
        <source>&amp;Pages of the chosen run (ticked ones are restored):</source>
        <translation>&amp;Seiten der gewählten Prüfung (angehakte werden wiederhergestellt):</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>The pages of this run were restored already (</source>
        <translation>Die Seiten dieser Prüfung wurden bereits wiederhergestellt (</translation>
    </message>
    <message>
        <source>No page of this run is ticked to be restored.</source>
        <translation>Keine Seite dieser Prüfung ist zum Wiederherstellen angehakt.</translation>
    </message>
    <message>
        <source>These pages were changed since the run wrote them:<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Diese Seiten wurden geändert, nachdem die Prüfung sie geschrieben hatte:<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Restoring them puts their backups back and loses those later changes. Restore them too?</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Beim Wiederherstellen kommen ihre Sicherungskopien zurück, und diese späteren Änderungen gehen verloren. Auch sie wiederherstellen?</translation>
    </message>
    <message>
        <source> page restored.</source>
        <translation> Seite wiederhergestellt.</translation>
    </message>
    <message>
        <source> pages restored.</source>
        <translation> Seiten wiederhergestellt.</translation>
    </message>
</context>
<context>
    <name>vs::frmSpellCheck</name>
    <message>
        <source>HTML Veriscribe</source>
        <translation>HTML Veriscribe</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Initializing . . .</source>
        <translation>Initialisierung . . .</translation>
    </message>
    <message>
        <source>File counter</source>
        <translation>Dateizähler</translation>
    </message>
    <message>
        <source>File being checked</source>
        <translation>Geprüfte Datei</translation>
    </message>
    <message>
        <source>Files done</source>
        <translation>Erledigte Dateien</translation>
    </message>
    <message>
        <source>Reading File</source>
        <translation>Datei lesen</translation>
    </message>
    <message>
        <source>Processing File</source>
        <translation>Datei verarbeiten</translation>
    </message>
    <message>
        <source>Reading File:</source>
        <translation>Datei lesen:</translation>
    </message>
    <message>
        <source>Processing File:</source>
        <translation>Datei verarbeiten:</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Bericht</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Save Report...</source>
        <translation>Bericht &amp;speichern...</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>Bericht speichern</translation>
    </message>
    <message>
        <source>Text files (*.txt)|*.txt|All files (*.*)|*.*</source>
        <translation>Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*</translation>
    </message>
    <message>
        <source>The report could not be saved to </source>
        <translation>Der Bericht konnte nicht gespeichert werden unter </translation>
    </message>
</context>
<context>
    <name>vs::frmSpellOptions</name>
    <message>
        <source>HTML Veriscribe Options</source>
        <translation>HTML Veriscribe – Optionen</translation>
    </message>
    <message>
        <source>Dictionary Options</source>
        <translation>Wörterbuchoptionen</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;Dictionary language:</source>
        <translation>&amp;Wörterbuchsprache:</translation>
    </message>
    <message>
        <source>Secondary &amp;language:</source>
        <translation>&amp;Zweitsprache:</translation>
    </message>
    <message>
        <source>Custom dictionary &amp;file to use:</source>
        <translation>Eigenes Wörterbuch (&amp;Datei):</translation>
    </message>
    <message>
        <source>Spelling Options</source>
        <translation>Rechtschreiboptionen</translation>
    </message>
    <message>
        <source>Check &amp;ALT attribute of IMG tags</source>
        <translation>&amp;ALT-Attribut von IMG-Tags prüfen</translation>
    </message>
    <message>
        <source>Ignore words in &amp;UPPERCASE</source>
        <translation>Wörter in &amp;GROSSBUCHSTABEN ignorieren</translation>
    </message>
    <message>
        <source>Ignore words with &amp;numbers</source>
        <translation>Wörter mit Zi&amp;ffern ignorieren</translation>
    </message>
    <message>
        <source>&amp;Suggest alternatives</source>
        <translation>&amp;Vorschläge anzeigen</translation>
    </message>
    <message>
        <source>Alert to unrecognized &amp;Replace words</source>
        <translation>Bei unbekannten &amp;Ersetzungswörtern warnen</translation>
    </message>
    <message>
        <source>Skip SCRIP&amp;T and STYLE contents</source>
        <translation>Inhalt von SCRIP&amp;T und STYLE überspringen</translation>
    </message>
    <message>
        <source>Skip code and &amp;preformatted text</source>
        <translation>Code und vorformatierten Te&amp;xt überspringen</translation>
    </message>
    <message>
        <source>When adding capitalized words to the custom dictionary:</source>
        <translation>Beim Hinzufügen großgeschriebener Wörter zum eigenen Wörterbuch:</translation>
    </message>
    <message>
        <source>As&amp;k if word is always capitalized</source>
        <translation>F&amp;ragen, ob das Wort immer großgeschrieben wird</translation>
    </message>
    <message>
        <source>Add as &quot;al&amp;ways capitalized&quot;</source>
        <translation>Als „i&amp;mmer großgeschrieben“ hinzufügen</translation>
    </message>
    <message>
        <source>Add as &quot;not always capitali&amp;zed&quot;</source>
        <translation>Als „&amp;nicht immer großgeschrieben“ hinzufügen</translation>
    </message>
    <message>
        <source>Program Options</source>
        <translation>Programmoptionen</translation>
    </message>
    <message>
        <source>Always &amp;confirm file list</source>
        <translation>Dateiliste immer be&amp;stätigen lassen</translation>
    </message>
    <message>
        <source>Audi&amp;ble alert</source>
        <translation>Ak&amp;ustisches Signal</translation>
    </message>
    <message>
        <source>&amp;Make backups</source>
        <translation>Sicherungs&amp;kopien anlegen</translation>
    </message>
    <message>
        <source>Check attribute te&amp;xt</source>
        <translation>Attributtext &amp;prüfen</translation>
    </message>
    <message>
        <source>Skip text marked n&amp;ot to be checked</source>
        <translation>A&amp;ls nicht zu prüfen markierten Text überspringen</translation>
    </message>
    <message>
        <source>Add words to the s&amp;ite&apos;s word list when the site has one</source>
        <translation>Wörter &amp;in die Wortliste der Website aufnehmen, wenn sie eine hat</translation>
    </message>
    <message>
        <source>Use the lan&amp;guage of the page</source>
        <translation>Spra&amp;che der Seite verwenden</translation>
    </message>
    <message>
        <source>Text inside lang=&quot;...&quot; is checked with that language&apos;s dictionary</source>
        <translation>Text in lang=&quot;...&quot; wird mit dem Wörterbuch dieser Sprache geprüft</translation>
    </message>
</context>
<context>
    <name>vs::frmWithTag</name>
    <message>
        <source>Changing Word Containing Embedded HTML Tags</source>
        <translation>Wort mit eingebetteten HTML-Tags ändern</translation>
    </message>
    <message>
        <source>Original Word:</source>
        <translation>Ursprüngliches Wort:</translation>
    </message>
    <message>
        <source>Changed Word:</source>
        <translation>Geändertes Wort:</translation>
    </message>
    <message>
        <source>Original HTML:</source>
        <translation>Ursprüngliches HTML:</translation>
    </message>
    <message>
        <source>Change &amp;To:</source>
        <translation>&amp;Ändern in:</translation>
    </message>
    <message>
        <source>Original HTML</source>
        <translation>Ursprüngliches HTML</translation>
    </message>
    <message>
        <source>Change To</source>
        <translation>Ändern in</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Wort</translation>
    </message>
    <message>
        <source>HTML</source>
        <translation>HTML</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>You are replacing a word that in the original HTML file contained one or more embedded HTML tags. Make sure that the HTML text in the Change To box below is correct, and make changes if necessary. If you click Cancel, the word will revert to its origianal version.</source>
        <translation>Sie ersetzen ein Wort, das in der ursprünglichen HTML-Datei ein oder mehrere eingebettete HTML-Tags enthielt. Prüfen Sie, ob der HTML-Text im Feld „Ändern in“ unten richtig ist, und ändern Sie ihn, wenn nötig. Wenn Sie auf Abbrechen klicken, behält das Wort seine ursprüngliche Fassung.</translation>
    </message>
</context>
</TS>
