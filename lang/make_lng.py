#!/usr/bin/env python3
"""Writes English.lng and Russian.lng next to this script.

The texts live here and nowhere else: edit them below and run
    python3 lang/make_lng.py
The program reads the files through the Windows profile reader, so they are
written as UTF-16LE with a byte-order mark and CRLF line ends.

Names and tips are inserted into the lists' markup as they stand, so "<" and
"&" must not appear in them; "<b>", "</b>" and "<br>" are the only tags used.
Keywords are plain lower-case words that the tool's name lacks: the find box
matches the name and the keywords alike.
"""

import os
import re
import sys

# The tools' ids in catalogue order (numbers 1..79), as the program's catalogue and the icon
# script name them; a native test holds the three lists to the same ids.
IDS = [
    "perfmon", "taskschd", "taskmgr", "regedit", "dxdiag", "msconfig", "devmgmt",
    "compmgmt", "services", "eventvwr", "gpedit", "lusrmgr", "msinfo32", "mdsched",
    "msdt", "optionalfeatures", "cmd", "resmon", "recdisc", "psr", "mblctr", "cttune",
    "dccw", "lpksetup", "devicepairing", "printbrmui",
    "defender", "credwiz", "rstrui", "sdclt", "syskey", "secpol", "rekeywiz",
    "certmgr", "netplwiz",
    "dfrgui", "diskmgmt", "cleanmgr", "chkdsk", "diskpart",
    "migwiz", "sfc", "sigverif", "convert", "icacls", "fc", "makecab",
    "iexplore", "msra", "mobsync", "shrpubw", "mstsc", "wuapp", "fsmgmt", "ping",
    "route", "nslookup", "finger", "netstat", "at", "net",
    "slui", "stikynot", "snippingtool", "dpiscaling", "dvdmaker", "mspaint", "calc",
    "magnify", "soundrecorder", "osk", "narrator", "eudcedit", "charmap", "iexpress",
    "rsop", "wmimgmt", "odbcad32", "wscript",
]

# American spelling throughout, as in the names Windows itself uses ("Color",
# "synchronization"). A tool's tip says what later versions of Windows did with it
# when they dropped, renamed or replaced it.
ENGLISH = {
    "captions": {
        "Windows Utils": "Windows Utilities",
        "btWinProgsRun": "Run selected",
        "cbShowTips": "Show detailed tips",
        "GridCategories_0": "System Tools",
        "GridCategories_1": "Security and Backup",
        "GridCategories_2": "Disks",
        "GridCategories_3": "Files",
        "GridCategories_4": "Network and Internet",
        "GridCategories_5": "Accessories",
        "GridCategories_6": "Control Panel",
        "lbInfoDescription":
            "Choose a category on the left, select a tool in the list and start it "
            "with a double click, Enter or the <b>Run selected</b> button. "
            "Tools start with administrator rights. "
            "Clear <b>Show detailed tips</b> for a compact list.",
        "Close": "Close",
        "Hide": "Hide",
        "Help": "Help",
    },
    # (name, tip) for catalogue numbers 1..79
    # What screen readers say of the lists and of what their rows, buttons and link do.
    "accessibility": {
        "Categories": "Categories",
        "Tools": "Tools",
        "Run": "Run",
        "Open": "Open",
        "Press": "Press",
        "Jump": "Jump",
    },
    # The find box's cue, and what it says of a tool that is missing or fails to start.
    "find": {
        "Cue": "Find a tool (Ctrl+F)",
        "Edition": "Not part of this edition of Windows",
        "Removed": "Removed in this version of Windows",
        "NotFound": "Not found on this computer",
        "NotInVersion": "Not in this version of Windows",
        "NotStarted": "%1 could not be started: %2",
    },
    # Under the tip of a tool that Windows 10 or 11 (or a Home edition) replaced: what starting
    # it opens in its place. By id; the catalogue says which tools have one.
    "instead": {
        "lusrmgr": "Opens User Accounts instead",
        "msdt": "Opens Troubleshoot in Settings instead",
        "psr": "Opens screen capture (Snipping Tool) instead",
        "printbrmui": "Opens Printers and scanners in Settings instead",
        "defender": "Opens Windows Security instead",
        "iexplore": "Opens Microsoft Edge instead",
        "wuapp": "Opens Windows Update in Settings instead",
        "stikynot": "Opens the Sticky Notes app instead",
        "mspaint": "Opens the Paint app instead",
        "soundrecorder": "Opens the Sound Recorder app (Voice Recorder on Windows 10) instead",
        "rsop": "Shows the applied policies with gpresult instead",
    },
    "utilities": [
        # System tools
        ("Performance Monitor",
         "Shows processor, memory, disk and network activity in real time and records it with "
         "data collector sets. Its System Diagnostics report helps find out why a computer is slow."),
        ("Task Scheduler",
         "Runs programs and scripts on a schedule, at logon or when a system event occurs. "
         "Look here to see what starts on its own in the background, or to automate routine jobs."),
        ("Task Manager",
         "Shows running programs and processes with their processor and memory use, services, "
         "network load and logged-on users. Use it to end a program that has stopped responding "
         "(it also opens with Ctrl+Shift+Esc)."),
        ("Registry Editor",
         "Views and edits the registry, the database of Windows and program settings. Careless "
         "changes can keep Windows from starting: export a key (File menu, Export) before you "
         "change it."),
        ("DirectX Diagnostic Tool",
         "Shows the DirectX version and details of the display, sound and input devices and "
         "their drivers, and notes any problems it finds. Useful when games or videos "
         "misbehave; the report can be saved to a text file."),
        ("System Configuration",
         "Chooses how Windows starts: diagnostic or selective startup, boot options such as Safe "
         "Mode, and which services and startup programs load. Helps track down a program that "
         "slows startup or causes problems; in Windows 8 and later startup programs are managed "
         "in Task Manager."),
        ("Device Manager",
         "Lists all hardware in the computer: update and roll back drivers, and disable or "
         "uninstall devices. A yellow mark shows a device that has no driver or has a problem."),
        ("Computer Management",
         "Brings Task Scheduler, Event Viewer, Shared Folders, Local Users and Groups, "
         "Performance, Device Manager, Disk Management and Services together in one window. "
         "A convenient starting point for most administration tasks."),
        ("Services",
         "Lists the Windows services, programs that work in the background, with their state and "
         "startup type; start, stop, restart or disable them here. Change a startup type only "
         "when you know what the service does."),
        ("Event Viewer",
         "Shows the logs in which Windows and programs record errors, warnings and information. "
         "Look here for the cause of crashes, failed updates or unexpected restarts."),
        ("Local Group Policy Editor",
         "Edits thousands of settings for the computer and its users, many of which have no "
         "switch anywhere else in Windows. Not included in Starter or Home editions."),
        ("Local Users and Groups",
         "Creates, renames and disables user accounts, sets passwords and group membership, "
         "including the built-in Administrator account. Not available in Starter or Home "
         "editions; use User Accounts in the Control Panel there."),
        ("System Information",
         "A detailed report on the hardware, components, drivers and software environment: "
         "processor, BIOS version, memory, devices, running tasks and more. It can be saved or "
         "exported to a file."),
        ("Windows Memory Diagnostic",
         "Checks the computer’s memory (RAM) for errors after a restart. Use it when the computer "
         "freezes, restarts by itself or shows blue screens; the result appears after the next "
         "logon."),
        ("Microsoft Support Diagnostic Tool",
         "Collects diagnostic information for Microsoft support; run it when a support "
         "professional gives you a passkey. For everyday problems use Troubleshooting in the "
         "Control Panel, or Settings in Windows 10 and 11. MSDT is deprecated and is being "
         "removed."),
        ("Windows Features",
         "Turns Windows components on or off, such as .NET Framework 3.5, Hyper-V, Windows "
         "Subsystem for Linux, IIS or the Telnet client."),
        ("Command Prompt",
         "A command prompt window with administrator rights, for typing commands and running "
         "console tools and batch files. Type HELP for a list of commands."),
        ("Resource Monitor",
         "Shows in detail how each process uses the processor, memory, disk and network: which "
         "files it reads and writes, which ports are open. Helps find what keeps the disk busy or "
         "which program holds a file locked."),
        ("Create a System Repair Disc",
         "Burns a bootable CD or DVD with the Windows recovery tools, from which a computer that "
         "no longer boots can be started to repair startup or restore the system or a system "
         "image. Needs a CD or DVD burner."),
        ("Problem Steps Recorder",
         "Records each click with a screenshot into a compressed file that you can send to "
         "whoever helps you with a problem. What you type is not saved, only special keys such "
         "as function keys and shortcuts. Later versions of Windows call it Steps Recorder; "
         "Windows 11 deprecates it and is removing it, and Snipping Tool records the screen "
         "instead."),
        ("Windows Mobility Center",
         "Gathers laptop settings in one place: brightness, volume, power plan, wireless "
         "network, external display and sync. Available on laptops and other portable computers "
         "only."),
        ("ClearType Text Tuner",
         "Turns ClearType font smoothing on or off and, with a few samples, tunes it so that text "
         "on your screen is as sharp and easy to read as possible."),
        ("Display Color Calibration",
         "Guides you through adjusting the gamma, brightness, contrast and color balance of "
         "your display, so that pictures and colors look right."),
        ("Install or Uninstall Display Languages",
         "Installs or removes language packs that change the language of the Windows interface. "
         "In Windows 7 additional display languages are for Ultimate and Enterprise editions "
         "only; Windows 10 and 11 add them in Settings, under Time and language."),
        ("Add a Device",
         "Searches for Bluetooth and other wireless or network devices, such as phones, headsets, "
         "printers and media players, and connects them to the computer."),
        ("Printer Migration",
         "Backs up printer queues, drivers and ports to a file and restores them on this or "
         "another computer. Useful before reinstalling Windows or when moving to a new computer."),
        # Security and backup
        ("Windows Defender",
         "Windows 7’s protection against spyware and other unwanted software: scan the computer, "
         "see its history and change its settings. Windows 8 to Windows 10 version 1607 made it "
         "a full antivirus; from version 1703 on, Windows Security takes the place of this "
         "window."),
        ("Credential Backup and Restore",
         "Saves the user names and passwords stored in Credential Manager (for network shares, "
         "Remote Desktop and other programs) to a password-protected file and restores them, for "
         "example after reinstalling Windows."),
        ("System Restore",
         "Returns system files, settings, drivers and installed programs to an earlier restore "
         "point without touching your documents. Use it when Windows has begun to misbehave "
         "after an installation or update."),
        ("Backup and Restore",
         "Backs up your files and creates an image of the system disk; restores files or the "
         "whole system from such a backup. Windows 10 and 11 keep it as Backup and Restore "
         "(Windows 7)."),
        ("Account Database Protection (Syskey)",
         "The account database is always encrypted; this tool moves its startup key off the "
         "computer, onto a floppy disk or behind a password asked for at startup. Use with "
         "care: if the floppy or the password is lost, Windows will not start. Removed in "
         "Windows 10 version 1709 and later."),
        ("Local Security Policy",
         "Security rules of this computer: password and account lockout policies, auditing, "
         "user rights, security options and software restriction. Not available in Starter or "
         "Home editions."),
        ("File Encryption Certificates (EFS)",
         "Backs up the certificate and key with which EFS encrypts your files, creates a new "
         "one, sets up a smart card or moves encrypted files to a new certificate. Without a "
         "backup of the key encrypted files can be lost. EFS encryption is not available in "
         "Starter or Home editions."),
        ("Certificates (Current User)",
         "The certificates of the current user: trusted root authorities, personal certificates "
         "for encryption and signing, and others. Import, export and delete them here."),
        ("User Accounts (netplwiz)",
         "The advanced User Accounts window: add and remove users, change group membership and "
         "passwords, and turn off the password prompt at logon (automatic logon) by clearing "
         "“Users must enter a user name and password to use this computer”. Windows 10 and 11 "
         "hide that box while “only allow Windows Hello sign-in” is on in Settings."),
        # Disks
        ("Disk Defragmenter",
         "Puts the pieces of fragmented files back together so that a hard disk reads them "
         "faster; it can run on a schedule. Solid-state drives (SSD) need no defragmenting. "
         "Windows 8 and later call it Optimize Drives."),
        ("Disk Management",
         "Shows all disks and partitions; create, delete, format, shrink and extend partitions "
         "and change drive letters here. Deleting a partition destroys its data."),
        ("Disk Cleanup",
         "Frees disk space by deleting temporary files, the contents of the Recycle Bin, old "
         "error reports and, with \u201cClean up system files\u201d, leftovers of updates and "
         "service packs."),
        ("Check Disk (chkdsk)",
         "Checks a disk’s file system for errors. Started from here it checks the current drive "
         "without repairing anything, in a console window that stays open; to repair errors run "
         "“chkdsk C: /f” in the Command Prompt, or use Tools, Check now in the disk’s properties "
         "(Tools, Check in Windows 8 to 11)."),
        ("DiskPart",
         "A console tool for disks, partitions and volumes that can do more than Disk Management, "
         "for example wipe a disk or prepare a bootable USB stick. It opens in its own window; "
         "type HELP for its commands, which take effect at once, without confirmation."),
        # Files
        ("Windows Easy Transfer",
         "Copies user accounts, documents, settings and e-mail from an old computer to a new one "
         "over a network, an Easy Transfer cable or a removable disk. Not included in Windows 10 "
         "and later."),
        ("System File Checker (sfc /scannow)",
         "Opens a console window and straight away scans all protected Windows system files, "
         "replacing damaged or altered ones with the correct versions; the scan takes a while. "
         "It needs administrator rights, which this program has."),
        ("File Signature Verification",
         "Looks for system files and drivers that are not digitally signed by Microsoft and lists "
         "them; unsigned drivers can make Windows unstable."),
        ("Convert to NTFS (convert)",
         "Opens a console window showing the help for convert, which changes a FAT or FAT32 "
         "volume to NTFS without losing its data (for example: convert D: /fs:ntfs). Going back "
         "to FAT takes a reformat."),
        ("File and Folder Permissions (icacls)",
         "Opens a console window showing the help for icacls, which displays, changes, saves "
         "and restores the access permissions (ACLs) of files and folders and can reset them to "
         "their defaults."),
        ("File Compare (fc)",
         "Opens a console window showing the help for fc, which compares two files, or two sets "
         "of files, as text or byte by byte and lists the differences."),
        ("Cabinet Maker (makecab)",
         "Opens a console window showing makecab’s usage text; makecab compresses files into a "
         "cabinet (.cab) archive. Such archives are unpacked with expand or in Explorer."),
        # Network and Internet
        ("Internet Explorer",
         "The web browser of Windows 7; its Internet Options set the proxy and security settings "
         "that many other programs use too. Microsoft retired it in 2022, and current Windows 10 "
         "and 11 usually open Microsoft Edge instead."),
        ("Windows Remote Assistance",
         "Lets someone you trust see your screen and, with your permission, control your "
         "computer over the network or the Internet to help you, or lets you help someone else. "
         "Invitations go by file or e-mail; Easy Connect went with the peer networking that "
         "carried it, and Windows 10 and 11 also have Quick Assist."),
        ("Sync Center",
         "Manages synchronization of offline files, network folders and devices and shows sync "
         "conflicts. Offline files are not available in Starter or Home editions."),
        ("Create a Shared Folder Wizard",
         "Shares a folder on the network step by step: choose the folder, its share name and who "
         "may read or change the files in it."),
        ("Remote Desktop Connection",
         "Connects to another computer so that you work on it as if you sat in front of it. The "
         "remote computer must allow connections; Starter and Home editions can connect to "
         "others but cannot accept connections."),
        ("Windows Update",
         "Checks for, downloads and installs updates for Windows and other Microsoft products, "
         "shows the update history and sets how updates are installed. In Windows 10 and later "
         "updates are in Settings and this program is absent."),
        ("Shared Folders",
         "Shows the folders this computer shares on the network, who is connected to them and "
         "which files are open; stop sharing or disconnect users here."),
        ("Ping",
         "Opens a console window showing the help for ping, which checks whether another "
         "computer or a website can be reached and how quickly it answers (for example: ping "
         "example.com)."),
        ("Route (routing table)",
         "Opens a console window showing the help for route, which displays and changes the "
         "computer’s IP routing table (route print lists it); needed when several networks or a "
         "VPN are in use."),
        ("Nslookup (DNS queries)",
         "Opens a console window showing the help for nslookup, which queries DNS servers: it "
         "finds the IP address of a name or the name of an address and helps diagnose name "
         "resolution problems."),
        ("Finger (user information)",
         "Opens a console window showing the help for finger, which reports information about a "
         "user of a remote computer running a Finger service. An old protocol that hardly any "
         "computer still offers."),
        ("Netstat (network connections)",
         "Opens a console window showing the help for netstat, which lists active network "
         "connections and listening ports; with -b it also shows the program that owns each "
         "one, with -o only its process ID."),
        ("AT (scheduled commands)",
         "Opens a console window showing the help for at, the old command-line scheduler that "
         "runs a command at a given time. Deprecated since Windows 8: use Task Scheduler or "
         "schtasks instead."),
        ("Net commands",
         "Opens a console window with the list of net subcommands, which manage users, groups, "
         "shares, mapped network drives, services and more (for example: net user, net share, "
         "net use). Type net help and a subcommand for details."),
        # Accessories and more
        ("Windows Activation",
         "Shows whether Windows is activated, activates it over the Internet or by telephone and "
         "changes the product key. In Windows 10 and 11 activation is in Settings, under System."),
        ("Sticky Notes",
         "Small colored notes on the desktop for reminders and short texts; they stay there "
         "until you delete them. Since Windows 10 version 1607 Sticky Notes is an app."),
        ("Snipping Tool",
         "Takes a screenshot of the whole screen, a window, a rectangle or a free-form area, "
         "lets you mark it up with a pen and save or e-mail it. Not included in Windows 7 "
         "Starter and Home Basic. In Windows 11 it is a new app that also records the screen."),
        ("Text Size (DPI)",
         "Makes text and other items on the screen larger or smaller (100 %, 125 %, 150 % or a "
         "custom size). In Windows 7 a new size takes effect after you log off and on again; "
         "Windows 10 and 11 set the scale in Settings, under Display, and most programs follow "
         "it at once."),
        ("Windows DVD Maker",
         "Burns your photos and videos to a DVD with a menu, which you can play on a home DVD "
         "player. Included in Windows 7 Home Premium, Professional, Ultimate and Enterprise, "
         "and not in later versions of Windows."),
        ("Paint",
         "A simple drawing program: draw, add text, crop, resize and rotate pictures and save "
         "them as PNG, JPEG, BMP or GIF. In Windows 11 it is a new app."),
        ("Calculator",
         "Besides everyday sums it has scientific, programmer and statistics modes, unit "
         "conversion, date calculation and worksheets (mortgage, fuel economy), all in the View "
         "menu. Windows 10 and 11 have a Calculator app without a statistics mode or "
         "worksheets."),
        ("Magnifier",
         "Enlarges the whole screen or part of it for easier reading, in full-screen mode, in a "
         "lens that follows the mouse or in a docked window. The Windows key with \u201c+\u201d "
         "or \u201c\u2212\u201d zooms in and out."),
        ("Sound Recorder",
         "Records sound from a microphone or another input and saves it as a Windows Media "
         "Audio (.wma) file. Windows 10 replaced it with the Voice Recorder app, and Windows 11 "
         "with a new Sound Recorder app."),
        ("On-Screen Keyboard",
         "A keyboard on the screen that you type on with the mouse or another pointing device; it "
         "helps when the real keyboard fails or is hard to use."),
        ("Narrator",
         "Reads aloud the text on the screen, window contents and what you type, for users who "
         "are blind or have low vision. Most language versions of Windows 7 have an English "
         "voice only."),
        ("Private Character Editor",
         "Draws your own characters and symbols, such as a logo or a rare letter, which you can "
         "then insert with Character Map."),
        ("Character Map",
         "Shows every character of a font, including symbols and letters that are not on the "
         "keyboard; select and copy them to paste into any document. The status bar shows each "
         "character’s code and Alt key combination."),
        ("IExpress Wizard",
         "Packs a set of files into one self-extracting .exe file that unpacks them and can run "
         "an installation command; handy for simple setup packages."),
        ("Resultant Set of Policy",
         "Shows which Group Policy settings actually apply to the current user and computer and "
         "which policy object each comes from. Useful on computers in a domain."),
        ("WMI Control",
         "Configures Windows Management Instrumentation, through which programs and scripts "
         "query the system: back up and restore its repository and set namespace security. "
         "Mostly needed to repair WMI."),
        ("ODBC Data Source Administrator",
         "Sets up ODBC data sources and drivers through which programs reach databases such as "
         "Access, SQL Server or Excel files. On 64-bit Windows the 64-bit version opens; 32-bit "
         "sources are set up in SysWOW64\\odbcad32.exe."),
        ("Windows Script Host Settings",
         "Runs VBScript and JScript files; started without a script it shows its settings: the "
         "time after which a script is stopped and whether a logo is shown in the console. "
         "VBScript is deprecated: Windows 11 version 24H2 makes it an optional feature, to be "
         "removed later."),
    ],
    # Words for catalogue numbers 1..79 that people search with and the name lacks.
    "keywords": [
        # System tools
        "cpu processor memory ram usage counters slow speed graph",
        "automate timer cron job trigger recurring startup logon",
        "processes kill end frozen hung cpu memory startup",
        "keys values hive hkey settings tweak database",
        "graphics video card sound drivers games display version",
        "boot startup safe mode services selective clean",
        "hardware drivers update unknown yellow disable rollback",
        "admin administrative tools console users disks services logs",
        "background daemon start stop startup type disable",
        "logs errors warnings crash history audit application",
        "administrative templates settings restrictions rules registry",
        "accounts administrator password create disable membership guest",
        "hardware specs bios processor memory report drivers model",
        "ram test check errors blue screen crash freeze",
        "troubleshoot troubleshooter passkey fix problems help",
        "turn on off components optional add remove install iis telnet",
        "console terminal shell dos batch script admin",
        "cpu memory disk network processes usage locked handles ports",
        "recovery boot cd dvd burn rescue startup restore",
        "screenshots clicks capture report support document reproduce bug",
        "laptop brightness volume battery power plan wireless presentation",
        "font smoothing sharp blurry readability adjust screen",
        "monitor gamma brightness contrast colour balance screen adjust",
        "pack mui interface ui localization translate locale",
        "bluetooth pair wireless headset phone printer connect",
        "queues drivers ports backup restore export import move spooler",
        # Security and backup
        "antivirus antispyware malware scan protection virus security",
        "passwords saved logins manager vault export import",
        "point rollback undo recovery earlier state revert",
        "image archive recovery copy files schedule",
        "sam encryption startup key password floppy boot",
        "password lockout audit user rights restrictions uac",
        "key backup decrypt smart card rekey recovery agent",
        "ssl root trusted authority personal import export",
        "autologin automatic logon password prompt groups administrator",
        # Disks
        "optimize drives fragmentation speed hdd trim slow",
        "partition format volume drive letter extend shrink",
        "free space delete temporary files junk recycle bin",
        "errors scan repair file system bad sectors",
        "partition format clean wipe usb bootable volume console",
        # Files
        "migrate migration move old computer new pc copy settings",
        "repair corrupt damaged integrity verify protected",
        "unsigned drivers digital signed check",
        "fat fat32 file system change volume format",
        "acl access rights security ownership reset inherit",
        "diff differences text binary contents mismatch",
        "archive compress pack zip bundle",
        # Network and Internet
        "browser web ie options proxy websites surf",
        "help screen sharing control invite support easy connect",
        "offline files synchronization network folders conflicts",
        "sharing network permissions access lan",
        "rdp control access server terminal screen",
        "patches hotfix security download install service pack",
        "shares sessions open files network users disconnect",
        "network connectivity test reachable latency host ip",
        "ip gateway network static path print",
        "name resolution domain ip address lookup server",
        "remote protocol who query network login",
        "ports listening open tcp udp sockets established",
        "task timer run later schtasks cron delayed",
        "user share use services accounts mapped drive start stop",
        # Accessories and more
        "license product key activate genuine",
        "reminders memo post it desktop jot",
        "screenshot screen capture clip screengrab print",
        "scaling zoom font display larger smaller",
        "burn video disc photos slideshow movie menu",
        "draw drawing image picture edit crop resize",
        "math arithmetic scientific programmer convert units sum",
        "zoom enlarge magnify accessibility vision bigger lens",
        "audio voice microphone wma recording dictaphone",
        "virtual touch typing mouse accessibility keys",
        "screen reader speech read aloud blind accessibility voice",
        "font glyph symbol custom eudc draw letter",
        "symbols special unicode copy paste font glyphs",
        "self extracting installer package setup exe sfx",
        "group applied gpresult domain report settings",
        "management instrumentation repository namespace security backup",
        "database connection dsn driver sql access excel",
        "vbscript jscript wsh vbs scripting timeout",
    ],
}

# The tools are called «средство» throughout; «программа» is any other program
# (and this one), «Средства Windows» is the window's own name. Edition names are
# written as Windows writes them: Начальная, Домашняя базовая, Профессиональная...
RUSSIAN = {
    "captions": {
        "Windows Utils": "Средства Windows",
        "btWinProgsRun": "Запустить выбранное",
        "cbShowTips": "Показывать подробные подсказки",
        "GridCategories_0": "Служебные",
        "GridCategories_1": "Безопасность",
        "GridCategories_2": "Диски",
        "GridCategories_3": "Файлы",
        "GridCategories_4": "Сеть и Интернет",
        "GridCategories_5": "Стандартные",
        "GridCategories_6": "Панель управления",
        "lbInfoDescription":
            "Выберите категорию слева, средство в списке и запустите его двойным щелчком, "
            "клавишей Enter или кнопкой <b>Запустить выбранное</b>. "
            "Средства запускаются с правами администратора. "
            "Чтобы список стал компактнее, снимите флажок <b>Показывать подробные подсказки</b>.",
        "Close": "Закрыть",
        "Hide": "Скрыть",
        "Help": "Справка",
    },
    "accessibility": {
        "Categories": "Категории",
        "Tools": "Средства",
        "Run": "Запустить",
        "Open": "Открыть",
        "Press": "Нажать",
        "Jump": "Перейти",
    },
    "find": {
        "Cue": "Найти средство (Ctrl+F)",
        "Edition": "Нет в этом выпуске Windows",
        "Removed": "Удалено в этой версии Windows",
        "NotFound": "Не найдено на этом компьютере",
        "NotInVersion": "Нет в этой версии Windows",
        "NotStarted": "%1 — запуск не удался: %2",
    },
    "instead": {
        "lusrmgr": "Вместо этого откроются учётные записи пользователей",
        "msdt": "Вместо этого откроется устранение неполадок в параметрах",
        "psr": "Вместо этого откроется захват экрана (Ножницы)",
        "printbrmui": "Вместо этого откроются принтеры и сканеры в параметрах",
        "defender": "Вместо этого откроется приложение «Безопасность Windows»",
        "iexplore": "Вместо этого откроется Microsoft Edge",
        "wuapp": "Вместо этого откроется Центр обновления Windows в параметрах",
        "stikynot": "Вместо этого откроется приложение «Записки»",
        "mspaint": "Вместо этого откроется приложение Paint",
        "soundrecorder": "Вместо этого откроется приложение «Звукозапись» (в Windows 10 «Запись голоса»)",
        "rsop": "Вместо этого gpresult покажет применённые политики",
    },
    "utilities": [
        # Системные средства
        ("Системный монитор",
         "Показывает в реальном времени загрузку процессора, памяти, дисков и сети и записывает "
         "эти показатели с помощью групп сборщиков данных. Отчет «Диагностика системы» помогает "
         "понять, почему компьютер работает медленно."),
        ("Планировщик заданий",
         "Запускает программы и сценарии по расписанию, при входе в систему или при событиях "
         "Windows. Здесь видно, что запускается само в фоне, и можно автоматизировать "
         "повторяющиеся задачи."),
        ("Диспетчер задач",
         "Показывает запущенные программы и процессы с их загрузкой процессора и памяти, "
         "службы, загрузку сети и пользователей, вошедших в систему. Позволяет завершить "
         "зависшую программу; открывается также клавишами Ctrl+Shift+Esc."),
        ("Редактор реестра",
         "Просмотр и правка реестра — базы настроек Windows и программ. Неосторожные изменения "
         "могут помешать запуску Windows: перед правкой экспортируйте раздел (меню «Файл», "
         "«Экспорт»)."),
        ("Средство диагностики DirectX",
         "Показывает версию DirectX, сведения об экране, звуке, устройствах ввода и их "
         "драйверах, а также найденные неполадки. Полезно, когда сбоят игры или видео; отчет "
         "можно сохранить в текстовый файл."),
        ("Конфигурация системы",
         "Управляет запуском Windows: диагностический или выборочный запуск, параметры загрузки "
         "(например, безопасный режим), службы и программы автозагрузки. Помогает найти "
         "программу, которая замедляет запуск или вызывает сбои; в Windows 8 и новее "
         "автозагрузка перенесена в диспетчер задач."),
        ("Диспетчер устройств",
         "Показывает всё оборудование компьютера: здесь обновляют и откатывают драйверы, "
         "отключают и удаляют устройства. Желтый значок отмечает устройство без драйвера или с "
         "неполадкой."),
        ("Управление компьютером",
         "Собирает в одном окне планировщик заданий, просмотр событий, общие папки, локальных "
         "пользователей и группы, производительность, диспетчер устройств, управление дисками и "
         "службы. Удобная отправная точка для большинства задач администрирования."),
        ("Службы",
         "Показывает службы Windows — программы, работающие в фоне, — с их состоянием и типом "
         "запуска; здесь их запускают, останавливают, перезапускают и отключают. Меняйте тип "
         "запуска, только если знаете, за что отвечает служба."),
        ("Просмотр событий",
         "Журналы, в которые Windows и программы записывают ошибки, предупреждения и сведения. "
         "Здесь ищут причину сбоев, неудачных обновлений и неожиданных перезагрузок."),
        ("Редактор локальной групповой политики",
         "Задает тысячи параметров компьютера и пользователей, многие из которых больше нигде в "
         "Windows не настраиваются. Нет в выпуске Начальная и в домашних выпусках."),
        ("Локальные пользователи и группы",
         "Создание, переименование и отключение учетных записей, в том числе встроенной учетной "
         "записи «Администратор», пароли и членство в группах. Нет в выпуске Начальная и в "
         "домашних выпусках — там пользуйтесь разделом «Учетные записи пользователей» панели "
         "управления."),
        ("Сведения о системе",
         "Подробный отчет об оборудовании, компонентах, драйверах и программной среде: "
         "процессор, версия BIOS, память, устройства, запущенные задачи и многое другое. Отчет "
         "можно сохранить или экспортировать в файл."),
        ("Средство проверки памяти Windows",
         "Проверяет оперативную память на ошибки после перезагрузки. Пригодится, если компьютер "
         "зависает, сам перезагружается или показывает синий экран; результат появится после "
         "следующего входа в систему."),
        ("Средство диагностики службы поддержки Майкрософт",
         "Собирает диагностические сведения для службы поддержки; запускайте его, когда "
         "специалист сообщит вам ключ доступа. Для обычных неполадок есть раздел «Устранение "
         "неполадок» в панели управления (в Windows 10 и 11 — в «Параметрах»). MSDT объявлено "
         "устаревшим и удаляется."),
        ("Компоненты Windows",
         "Включает и отключает компоненты Windows: .NET Framework 3.5, Hyper-V, подсистему "
         "Windows для Linux, IIS, клиент Telnet и другие."),
        ("Командная строка",
         "Окно командной строки с правами администратора — для ввода команд, запуска консольных "
         "программ и пакетных файлов. Команда HELP выводит список команд."),
        ("Монитор ресурсов",
         "Подробно показывает, как каждый процесс использует процессор, память, диск и сеть: "
         "какие файлы читает и пишет, какие порты открыты. Помогает узнать, что нагружает диск "
         "или какая программа не отпускает файл."),
        ("Создание диска восстановления системы",
         "Создает загрузочный CD или DVD со средствами восстановления Windows: с него можно "
         "запустить компьютер, который больше не загружается, и восстановить запуск, систему "
         "или образ системы. Нужен пишущий привод."),
        ("Средство записи действий по воспроизведению неполадок",
         "Записывает каждый щелчок со снимком экрана в сжатый файл, который можно отправить "
         "тому, кто помогает решить проблему. Вводимый текст не сохраняется, только специальные "
         "клавиши, например функциональные. В более новых версиях Windows называется «Средство "
         "записи действий»; в Windows 11 оно объявлено устаревшим и удаляется, а запись экрана "
         "делают «Ножницы»."),
        ("Центр мобильности Windows",
         "Собирает настройки ноутбука в одном месте: яркость, громкость, схема питания, "
         "беспроводная сеть, внешний монитор и синхронизация. Работает только на ноутбуках и "
         "других переносных компьютерах."),
        ("Средство настройки текста ClearType",
         "Включает и отключает сглаживание шрифтов ClearType и по нескольким образцам "
         "настраивает его так, чтобы текст на вашем экране был четким и удобным для чтения."),
        ("Калибровка цветов экрана",
         "Пошагово настраивает гамму, яркость, контрастность и цветовой баланс экрана, чтобы "
         "изображения и цвета выглядели правильно."),
        ("Установка или удаление языков интерфейса",
         "Устанавливает и удаляет языковые пакеты, меняющие язык интерфейса Windows. В Windows 7 "
         "дополнительные языки интерфейса доступны только в выпусках Максимальная и "
         "Корпоративная; в Windows 10 и 11 их добавляют в «Параметрах», в разделе «Время и "
         "язык»."),
        ("Добавление устройства",
         "Находит устройства Bluetooth и другие беспроводные и сетевые устройства — телефоны, "
         "гарнитуры, принтеры, плееры — и подключает их к компьютеру."),
        ("Миграция принтеров",
         "Сохраняет очереди печати, драйверы и порты принтеров в файл и восстанавливает их на "
         "этом или другом компьютере. Полезно перед переустановкой Windows или при переходе на "
         "новый компьютер."),
        # Защита и архивация
        ("Защитник Windows",
         "Встроенная в Windows 7 защита от шпионских и других нежелательных программ: проверка "
         "компьютера, журнал и настройки. В Windows 8 — Windows 10 версии 1607 это полноценный "
         "антивирус, а с версии 1703 это окно заменено приложением «Безопасность Windows»."),
        ("Архивация и восстановление учетных данных",
         "Сохраняет имена пользователей и пароли из диспетчера учетных данных (для сетевых "
         "ресурсов, удаленного рабочего стола и других программ) в защищенный паролем файл и "
         "восстанавливает их, например после переустановки Windows."),
        ("Восстановление системы",
         "Возвращает системные файлы, настройки, драйверы и установленные программы к более "
         "ранней точке восстановления, не затрагивая документы. Пригодится, если Windows стала "
         "работать плохо после установки программы или обновления."),
        ("Архивация и восстановление",
         "Архивирует ваши файлы и создает образ системного диска; восстанавливает файлы или всю "
         "систему из архива. В Windows 10 и 11 называется «Резервное копирование и "
         "восстановление (Windows 7)»."),
        ("Защита базы учетных записей (Syskey)",
         "База учетных записей зашифрована всегда; средство лишь переносит ее ключ запуска с "
         "компьютера на дискету или защищает паролем, запрашиваемым при загрузке. Осторожно: "
         "потеряв дискету или пароль, вы не сможете запустить Windows. Начиная с Windows 10 "
         "версии 1709 средство удалено."),
        ("Локальная политика безопасности",
         "Правила безопасности компьютера: политики паролей и блокировки учетных записей, "
         "аудит, права пользователей, параметры безопасности и ограничение программ. Нет в "
         "выпуске Начальная и в домашних выпусках."),
        ("Сертификаты шифрования файлов (EFS)",
         "Архивирует сертификат и ключ, которыми EFS шифрует ваши файлы, создает новый, "
         "настраивает смарт-карту и переводит зашифрованные файлы на новый сертификат. Без "
         "копии ключа зашифрованные файлы можно потерять. Шифрование EFS недоступно в выпуске "
         "Начальная и в домашних выпусках."),
        ("Сертификаты текущего пользователя",
         "Сертификаты текущего пользователя: доверенные корневые центры, личные сертификаты для "
         "шифрования и подписи и другие. Здесь их импортируют, экспортируют и удаляют."),
        ("Учетные записи пользователей (netplwiz)",
         "Расширенное окно учетных записей: добавление и удаление пользователей, членство в "
         "группах, пароли. Здесь же отключают запрос пароля при входе (автоматический вход), "
         "сняв флажок «Требовать ввод имени пользователя и пароля». В Windows 10 и 11 этот "
         "флажок скрыт, пока в «Параметрах» включен вход только с Windows Hello."),
        # Диски
        ("Дефрагментация диска",
         "Собирает фрагменты файлов вместе, чтобы жесткий диск читал их быстрее; может работать "
         "по расписанию. Твердотельным накопителям (SSD) дефрагментация не нужна. В Windows 8 и "
         "новее называется «Оптимизация дисков»."),
        ("Управление дисками",
         "Показывает все диски и разделы; здесь создают, удаляют, форматируют, сжимают и "
         "расширяют разделы и меняют буквы дисков. Удаление раздела уничтожает его данные."),
        ("Очистка диска",
         "Освобождает место на диске: удаляет временные файлы, содержимое корзины, старые "
         "отчеты об ошибках, а кнопкой «Очистить системные файлы» — и остатки обновлений и "
         "пакетов обновления."),
        ("Проверка диска (chkdsk)",
         "Проверяет файловую систему диска на ошибки. Отсюда запускается проверка текущего диска "
         "без исправлений в окне консоли, которое остается открытым; чтобы исправить ошибки, "
         "выполните «chkdsk C: /f» в командной строке или нажмите «Выполнить проверку» на "
         "вкладке «Сервис» в свойствах диска (в Windows 8–11 кнопка называется «Проверить»)."),
        ("DiskPart",
         "Консольное средство для дисков, разделов и томов, которое умеет больше, чем "
         "«Управление дисками», — например, полностью очистить диск или подготовить загрузочную "
         "флешку. Открывается в своем окне. Команда HELP выводит список команд; команды "
         "выполняются сразу, без подтверждения."),
        # Файлы
        ("Средство переноса данных Windows",
         "Переносит учетные записи, документы, настройки и почту со старого компьютера на новый "
         "по сети, через специальный кабель или съемный диск. В Windows 10 и новее отсутствует."),
        ("Средство проверки системных файлов (sfc /scannow)",
         "Открывает окно консоли и сразу проверяет все защищенные системные файлы Windows, "
         "заменяя поврежденные и измененные правильными версиями; проверка занимает время. Нужны "
         "права администратора — у этой программы они есть."),
        ("Проверка подписи файла",
         "Ищет системные файлы и драйверы без цифровой подписи Майкрософт и выводит их список; "
         "неподписанные драйверы бывают причиной нестабильной работы Windows."),
        ("Преобразование в NTFS (convert)",
         "Открывает окно консоли со справкой convert — команды, которая переводит том FAT или "
         "FAT32 в NTFS без потери данных (например: convert D: /fs:ntfs). Вернуть FAT можно "
         "только форматированием."),
        ("Разрешения файлов и папок (icacls)",
         "Открывает окно консоли со справкой icacls — команды, которая показывает, меняет, "
         "сохраняет и восстанавливает разрешения доступа (ACL) к файлам и папкам и может "
         "сбросить их к стандартным."),
        ("Сравнение файлов (fc)",
         "Открывает окно консоли со справкой fc — команды, которая сравнивает два файла или два "
         "набора файлов как текст или побайтно и показывает различия."),
        ("Создание CAB-архивов (makecab)",
         "Открывает окно консоли с описанием makecab — команды, которая сжимает файлы в архив "
         "CAB. Распаковать такой архив можно командой expand или в Проводнике."),
        # Сеть и Интернет
        ("Internet Explorer",
         "Веб-браузер Windows 7; его «Свойства обозревателя» (в Windows 8–11 «Свойства "
         "браузера») задают прокси-сервер и параметры безопасности, которыми пользуются и многие "
         "другие программы. В 2022 году Майкрософт прекратила его поддержку, и в современных "
         "Windows 10 и 11 вместо него обычно открывается Microsoft Edge."),
        ("Удаленный помощник Windows",
         "Позволяет тому, кому вы доверяете, увидеть ваш экран и с вашего разрешения управлять "
         "компьютером по сети или через Интернет, чтобы помочь вам, — или самим помочь другому "
         "человеку. Приглашение отправляют файлом или по почте; «Простое подключение» больше не "
         "работает, а в Windows 10 и 11 есть еще «Быстрая помощь»."),
        ("Центр синхронизации",
         "Управляет синхронизацией автономных файлов, сетевых папок и устройств и показывает "
         "конфликты синхронизации. Автономных файлов нет в выпуске Начальная и в домашних "
         "выпусках."),
        ("Мастер создания общих ресурсов",
         "Пошагово открывает общий доступ к папке по сети: вы выбираете папку, ее сетевое имя и "
         "тех, кто может читать или изменять файлы в ней."),
        ("Подключение к удаленному рабочему столу",
         "Подключается к другому компьютеру, и вы работаете на нем так, будто сидите перед ним. "
         "На удаленном компьютере должны быть разрешены подключения; выпуск Начальная и "
         "домашние выпуски подключаться к другим могут, а принимать подключения — нет."),
        ("Центр обновления Windows",
         "Ищет, загружает и устанавливает обновления Windows и других продуктов Майкрософт, "
         "показывает журнал обновлений и задает способ их установки. В Windows 10 и новее "
         "обновления перенесены в «Параметры», и этого средства нет."),
        ("Общие папки",
         "Показывает папки, к которым этот компьютер открыл общий доступ, кто к ним подключен и "
         "какие файлы открыты; здесь можно закрыть доступ или отключить пользователя."),
        ("Ping",
         "Открывает окно консоли со справкой ping — команды, которая проверяет, доступен ли "
         "другой компьютер или сайт и как быстро он отвечает (например: ping example.com)."),
        ("Route (таблица маршрутизации)",
         "Открывает окно консоли со справкой route — команды, которая показывает и меняет "
         "таблицу IP-маршрутизации (ее выводит route print); нужна, когда используются "
         "несколько сетей или VPN."),
        ("Nslookup (запросы к DNS)",
         "Открывает окно консоли со справкой nslookup — команды, которая обращается к "
         "DNS-серверам: находит IP-адрес по имени или имя по адресу и помогает разобраться с "
         "неполадками разрешения имен."),
        ("Finger (сведения о пользователях)",
         "Открывает окно консоли со справкой finger — команды, которая показывает сведения о "
         "пользователе удаленного компьютера со службой Finger. Старый протокол, который сейчас "
         "почти нигде не поддерживается."),
        ("Netstat (сетевые подключения)",
         "Открывает окно консоли со справкой netstat — команды, которая перечисляет активные "
         "сетевые подключения и прослушиваемые порты; с ключом -b она показывает и программу, "
         "которой принадлежит каждое подключение, а с ключом -o — только идентификатор ее "
         "процесса."),
        ("AT (запуск команд по расписанию)",
         "Открывает окно консоли со справкой at — старого планировщика, который запускает "
         "команду в заданное время. Начиная с Windows 8 команда объявлена устаревшей: "
         "пользуйтесь планировщиком заданий или schtasks."),
        ("Команды net",
         "Открывает окно консоли со списком подкоманд net, которые управляют пользователями, "
         "группами, общими ресурсами, сетевыми дисками, службами и многим другим (например: "
         "net user, net share, net use). Подробности: net help и имя подкоманды."),
        # Стандартные и другие
        ("Активация Windows",
         "Показывает, активирована ли Windows, позволяет активировать ее через Интернет или по "
         "телефону и сменить ключ продукта. В Windows 10 и 11 активация находится в "
         "«Параметрах», в разделе «Система»."),
        ("Записки",
         "Небольшие цветные записки на рабочем столе для напоминаний и коротких заметок; они "
         "остаются там, пока вы их не удалите. С Windows 10 версии 1607 «Записки» — приложение."),
        ("Ножницы",
         "Делает снимок всего экрана, окна, прямоугольной или произвольной области, позволяет "
         "сделать пометки пером и сохранить снимок или отправить его по почте. Нет в выпусках "
         "Windows 7 Начальная и Домашняя базовая. В Windows 11 это новое приложение, которое "
         "также записывает экран."),
        ("Размер текста на экране (DPI)",
         "Увеличивает или уменьшает текст и другие элементы на экране (100 %, 125 %, 150 % или "
         "свой размер). В Windows 7 новый размер действует после выхода из системы и повторного "
         "входа; в Windows 10 и 11 масштаб задают в «Параметрах», в разделе «Дисплей», и "
         "большинство программ сразу его применяют."),
        ("DVD-студия Windows",
         "Записывает ваши фотографии и видео на DVD с меню; такой диск можно смотреть на "
         "бытовом DVD-проигрывателе. Есть в Windows 7 Домашняя расширенная, Профессиональная, "
         "Максимальная и Корпоративная; в более поздних версиях Windows отсутствует."),
        ("Paint",
         "Простой графический редактор: рисование, надписи, обрезка, изменение размера и поворот "
         "изображений, сохранение в PNG, JPEG, BMP или GIF. В Windows 11 это новое приложение."),
        ("Калькулятор",
         "Кроме обычных расчетов, в нем есть инженерный режим, режимы «Программист» и "
         "«Статистика», перевод единиц, вычисление дат и шаблоны (ипотека, расход топлива) — "
         "все в меню «Вид». В Windows 10 и 11 его сменило приложение «Калькулятор», где нет "
         "статистики и шаблонов."),
        ("Экранная лупа",
         "Увеличивает весь экран или его часть для удобного чтения: полноэкранный режим, линза "
         "у указателя мыши или закрепленное окно. Клавиша Windows с «+» или «−» увеличивает и "
         "уменьшает масштаб."),
        ("Звукозапись",
         "Записывает звук с микрофона или другого входа и сохраняет его в файл Windows Media "
         "Audio (.wma). В Windows 10 ее заменило приложение «Запись голоса», а в Windows 11 — "
         "новое приложение «Звукозапись»."),
        ("Экранная клавиатура",
         "Клавиатура на экране, на которой печатают мышью или другим указывающим устройством; "
         "выручит, если обычная клавиатура не работает или ею трудно пользоваться."),
        ("Экранный диктор",
         "Читает вслух текст на экране, содержимое окон и вводимый текст — для незрячих и "
         "слабовидящих. В большинстве языковых версий Windows 7 есть только английский голос."),
        ("Редактор личных знаков",
         "Позволяет нарисовать собственные символы и знаки, например логотип или редкую букву, "
         "которые затем вставляются через таблицу символов."),
        ("Таблица символов",
         "Показывает все символы шрифта, включая знаки и буквы, которых нет на клавиатуре; "
         "выделите и скопируйте их, чтобы вставить в любой документ. В строке состояния видны "
         "код символа и сочетание клавиш с Alt."),
        ("Мастер IExpress",
         "Упаковывает набор файлов в один самораспаковывающийся .exe-файл, который извлекает их "
         "и может запустить команду установки; удобно для простых установочных пакетов."),
        ("Результирующая политика (RSoP)",
         "Показывает, какие параметры групповой политики действительно применены к текущему "
         "пользователю и компьютеру и из какого объекта политики взят каждый. Полезно на "
         "компьютерах в домене."),
        ("Управляющий элемент WMI",
         "Настраивает инструментарий управления Windows (WMI), через который программы и "
         "сценарии получают сведения о системе: архивация и восстановление репозитория, "
         "безопасность пространств имен. Нужен в основном для восстановления WMI."),
        ("Администратор источников данных ODBC",
         "Настраивает источники данных и драйверы ODBC, через которые программы подключаются к "
         "базам данных — Access, SQL Server, файлам Excel. В 64-разрядной Windows открывается "
         "64-разрядная версия; 32-разрядные источники настраиваются в SysWOW64\\odbcad32.exe."),
        ("Параметры сервера сценариев Windows",
         "Выполняет сценарии VBScript и JScript; запущенный без сценария, показывает свои "
         "параметры: время, после которого сценарий останавливается, и показ логотипа в консоли. "
         "VBScript объявлен устаревшим: в Windows 11 версии 24H2 это дополнительный компонент, "
         "который позже удалят."),
    ],
    # Слова, которыми ищут средство и которых нет в его названии.
    "keywords": [
        # Системные средства
        "производительность процессор память нагрузка счетчики тормозит скорость",
        "расписание автоматизация задача таймер автозапуск триггер",
        "процессы зависла программа завершить автозагрузка процессор память",
        "ключи параметры ветка настройки hkey твики",
        "видеокарта звук драйверы игры графика дисплей версия",
        "автозагрузка загрузка безопасный режим службы запуск диагностический",
        "оборудование драйверы железо обновить неизвестное отключить откатить",
        "администрирование консоль пользователи диски службы журналы",
        "фоновые сервисы запуск остановка тип отключить",
        "журнал логи ошибки предупреждения сбой аудит",
        "административные шаблоны настройки ограничения правила запреты",
        "учетные записи администратор пароль создать отключить гость",
        "характеристики оборудование bios процессор память отчет модель",
        "оперативная ram тест ошибки синий экран зависания",
        "устранение неполадок ключ доступа исправление помощь",
        "включить отключить дополнительные функции установить удалить iis telnet",
        "консоль терминал dos пакетный файл bat администратор",
        "процессор память диск сеть процессы загрузка порты занят",
        "загрузочный cd dvd записать аварийный реанимация запуск",
        "снимки экрана щелчки шаги скриншоты отчет поддержка",
        "ноутбук яркость громкость батарея питание беспроводная презентация",
        "сглаживание шрифты четкость размытый экран читаемость",
        "монитор гамма яркость контрастность баланс белого настройка",
        "языковой пакет русификация локализация mui перевод",
        "bluetooth блютуз сопряжение беспроводные гарнитура телефон принтер подключить",
        "печать очереди драйверы порты резервная копия экспорт импорт",
        # Защита и архивация
        "антивирус шпионские вредоносные программы проверка вирусы защита",
        "пароли сохраненные логины диспетчер хранилище экспорт импорт",
        "точка откат отменить вернуть предыдущее состояние",
        "резервное копирование бэкап образ копия файлов расписание",
        "sam шифрование ключ запуска пароль дискета загрузка",
        "пароль блокировка аудит права пользователей ограничения uac",
        "зашифровать ключ резервная копия расшифровать смарт карта",
        "ssl корневые доверенные центр личные импорт экспорт",
        "автовход автоматический вход пароль запрос группы администратор",
        # Диски
        "оптимизация накопителей фрагментация ускорение hdd trim медленный",
        "раздел форматировать том буква диска расширить сжать",
        "освободить место удалить временные файлы мусор корзина",
        "ошибки сканирование исправить файловая система сбойные сектора",
        "разделы форматирование очистить флешка загрузочная тома консоль",
        # Файлы
        "миграция старый компьютер новый копировать настройки профиль",
        "восстановить поврежденные целостность сканирование защищенные исправить",
        "неподписанные драйверы цифровая майкрософт достоверность",
        "fat fat32 файловая система конвертировать том формат",
        "права доступа acl безопасность владелец сбросить наследование",
        "различия разница diff текст двоичный содержимое",
        "сжать упаковать архиватор запаковать zip компрессия",
        # Сеть и Интернет
        "браузер веб интернет ie сайты обозреватель прокси",
        "помощь экран управление приглашение поддержка easy connect",
        "автономные файлы сетевые папки конфликты офлайн",
        "доступ папка расшарить сеть разрешения шара",
        "rdp удаленка доступ сервер терминал управление",
        "апдейт патчи исправления безопасность установить загрузить",
        "ресурсы сеансы открытые файлы сеть пользователи отключить шары",
        "пинг сеть связь проверка доступность задержка хост ip",
        "шлюз сеть ip статический маршруты путь",
        "разрешение имен домен ip адрес днс сервер",
        "удаленный протокол кто запрос сеть логин",
        "порты прослушивание открытые tcp udp соединения сокеты",
        "планировщик задание таймер позже schtasks автоматизация",
        "пользователи общий ресурс сетевой диск службы учетные записи",
        # Стандартные и другие
        "лицензия ключ продукта активировать подлинность",
        "заметки напоминания стикеры рабочий стол памятка",
        "скриншот снимок экрана захват вырезать принтскрин",
        "масштаб увеличить шрифт крупнее мельче масштабирование",
        "запись диска видео фото слайдшоу фильм меню",
        "рисовать рисунок картинка изображение редактор обрезать пейнт",
        "считать математика инженерный программист перевод единиц",
        "увеличение масштаб зум увеличить зрение специальные возможности",
        "запись голоса микрофон аудио диктофон wma рекордер",
        "виртуальная сенсорная мышь ввод специальные возможности",
        "чтение вслух озвучивание незрячие голос речь специальные возможности",
        "шрифт символ глиф нарисовать собственный eudc буква",
        "знаки специальные юникод unicode копировать вставить шрифт",
        "самораспаковывающийся архив установщик пакет setup exe sfx",
        "групповая примененные gpresult домен отчет параметры",
        "инструментарий репозиторий пространство имен безопасность восстановить",
        "база подключение dsn драйвер sql access excel",
        "vbscript jscript wsh vbs скрипты время ожидания",
    ],
}

LANGUAGES = {"English": ENGLISH, "Russian": RUSSIAN}

CAPTION_KEYS = (["Windows Utils", "btWinProgsRun", "cbShowTips"]
                + ["GridCategories_%d" % i for i in range(7)]
                + ["lbInfoDescription"])

MAX_VALUE = 2047  # the reader's buffer holds 2048 characters with the terminator
ALLOWED_TAGS = {"<b>", "</b>", "<br>"}


def check_value(lang, key, value):
    where = "%s: %s" % (lang, key)
    if not value or value != value.strip():
        raise ValueError(where + ": empty or padded value")
    if len(value) > MAX_VALUE:
        raise ValueError(where + ": longer than %d characters" % MAX_VALUE)
    if any(c in value for c in "\r\n\0"):
        raise ValueError(where + ": line break or NUL inside the value")
    if value[0] in "\"'" or "=" in value or "&" in value:
        raise ValueError(where + ": quote at the start, '=' or '&'")
    for tag in re.findall(r"<[^>]*>?", value):
        if tag not in ALLOWED_TAGS:
            raise ValueError(where + ": unexpected markup " + tag)


FIND_KEYS = ["Cue", "Edition", "Removed", "NotFound", "NotInVersion", "NotStarted"]
KEYWORD_COUNT = (4, 10)


def check_keywords(lang, number, name, words):
    """Lower-case words, none of which the name already has: the find box matches both."""
    where = "%s: keywords %d" % (lang, number)
    tokens = words.split(" ")
    if not KEYWORD_COUNT[0] <= len(tokens) <= KEYWORD_COUNT[1]:
        raise ValueError(where + ": %d words" % len(tokens))
    if words != words.lower() or not all(re.fullmatch(r"[^\W_]+", t) for t in tokens):
        raise ValueError(where + ": upper case, punctuation or double space")
    in_name = set(re.findall(r"[^\W_]+", name.lower()))
    repeated = [t for t in tokens if t in in_name or tokens.count(t) > 1]
    if repeated:
        raise ValueError(where + ": already in the name or repeated: " + " ".join(repeated))


def sections(lang, table):
    caps = table["captions"]
    utils = table["utilities"]
    keywords = table["keywords"]
    if len(utils) != len(IDS) or len(keywords) != len(IDS):
        raise ValueError("expected %d utilities and keywords, got %d and %d"
                         % (len(IDS), len(utils), len(keywords)))
    unknown = sorted(set(table["instead"]) - set(IDS))
    if unknown:
        raise ValueError("%s: successor lines for unknown ids: %s" % (lang, " ".join(unknown)))
    main = [(k, caps[k]) for k in CAPTION_KEYS]
    main += [(str(n), name) for n, (name, _) in enumerate(utils, 1)]
    tips = [(str(n), tip) for n, (_, tip) in enumerate(utils, 1)]
    for n, ((name, _), words) in enumerate(zip(utils, keywords), 1):
        check_keywords(lang, n, name, words)
    words = [(str(n), w) for n, w in enumerate(keywords, 1)]
    instead = [(str(IDS.index(i) + 1), line) for i, line in table["instead"].items()]
    instead.sort(key=lambda entry: int(entry[0]))
    return [
        ("Windows Utils", main),
        ("Windows Utils Tips", tips),
        ("Windows Utils Keywords", words),
        ("Windows Utils Instead", instead),
        ("Other", [("Close", caps["Close"])]),
        ("WhatYouShouldKnow", [("Hide", caps["Hide"])]),
        ("Main Buttons", [("Help", caps["Help"])]),
        ("Accessibility", list(table["accessibility"].items())),
        ("Find", [(k, table["find"][k]) for k in FIND_KEYS]),
    ]


def render(lang, table):
    lines = []
    for section, entries in sections(lang, table):
        if lines:
            lines.append("")
        lines.append("[%s]" % section)
        for key, value in entries:
            check_value(lang, key, value)
            lines.append("%s=%s" % (key, value))
    return "\ufeff" + "\r\n".join(lines) + "\r\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for lang, table in LANGUAGES.items():
        text = render(lang, table)
        path = os.path.join(here, lang + ".lng")
        with open(path, "wb") as f:
            f.write(text.encode("utf-16-le"))
        print("wrote", path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
