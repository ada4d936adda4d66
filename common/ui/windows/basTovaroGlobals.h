#pragma once

#include "query/clsSQLConstructor.h"
#include "query/clsTableMaster.h"

#include <QPointer>
#include <QWidget>
#include <memory>

// The program-wide state of the main program.
namespace basTovaro {

// Number of loaded data windows.
extern int gintOpenFormCount;
// The client view, volunteer view or quick-entry window activated last; a closed window is
// never reached through it.
extern QPointer<QWidget> gfrmActiveForm;
// The data dictionary and the shared SQL builder: both exist exactly while a database is open.
extern std::unique_ptr<clsTableMaster> gobjTableMaster;
extern std::unique_ptr<clsSQLConstructor> gobjSQLConstructor;

// The dictionary and the builder; both throw TovaroError while no database is open.
clsTableMaster& TableMaster();
clsSQLConstructor& SQLConstructor();

// Makes the dictionary and the builder, as a database is opened.
void createQueryObjects();
// Drops them, as the database is closed.
void releaseQueryObjects();

} // namespace basTovaro
