#pragma once

#include "FakePrompter.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class QLockFile;
class frmMain;

// The program as the user finds it once started: started as it starts (its font and icon, the
// alert display installed, the main window loaded and shown), reopening the sample as the last
// database, which makes the dictionary and reads the options. Its settings and lock are kept in
// a folder of its own; its prompts are answered unseen.
class StartedProgram {
public:
    explicit StartedProgram(const QString& database);
    ~StartedProgram();
    bool started() const;
    frmMain* mainWindow() const { return m_main.get(); }

private:
    QTemporaryDir m_folder;
    FakePrompter m_prompter;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<frmMain> m_main;
};
