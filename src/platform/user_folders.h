// Where the user's own files go, after the XDG base-directory conventions: the settings in the
// configuration folder, the rescue file in the state folder, the result file in a private
// temporary folder that goes when the program ends; pictures and printouts in the current
// folder when it can be written, else in the state folder. Model files stay where the user
// names them.
#pragma once
#include <string>

// $XDG_CONFIG_HOME/zenk, by default ~/.config/zenk (a relative setting is ignored).
std::string configFolder();
// $XDG_STATE_HOME/zenk, by default ~/.local/state/zenk.
std::string stateFolder();
// Makes a folder and the folders above it (the folder itself private, mode 0700); false when
// it cannot.
bool makeFolder(const std::string& dir);
bool folderWritable(const std::string& dir);

// zenk.ins: the one in the current folder when there is one (a folder set up the old way),
// else the one in the configuration folder.
std::string settingsPath();
// A file of the state folder (made when missing), such as the rescue file.
std::string stateFilePath(const std::string& name);
// The folder of pictures and the default printout: "." when the current folder can be
// written, else the state folder (made when missing).
std::string outputFolder();

// The program's private temporary folder under $TMPDIR (default /tmp), made on first use and
// removed at the latest when the process exits; "" when it cannot be made.
std::string tempFolder();
// Host path of a file in the temporary folder; "" when there is none.
std::string tempPath(const std::string& name);
// Removes the temporary folder with whatever it holds (at the end of every run).
void removeTempFolder();
