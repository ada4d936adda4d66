#include "basTovaroGlobals.h"

namespace basTovaro {

int gintOpenFormCount = 0;
QPointer<QWidget> gfrmActiveForm;
std::unique_ptr<clsTableMaster> gobjTableMaster;
std::unique_ptr<clsSQLConstructor> gobjSQLConstructor;

} // namespace basTovaro
