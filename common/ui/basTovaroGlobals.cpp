#include "basTovaroGlobals.h"

namespace basTovaro {

int gintOpenFormCount = 0;
QPointer<QWidget> gfrmActiveForm;
std::unique_ptr<clsTableMaster> gobjTableMaster;
std::unique_ptr<clsSQLConstructor> gobjSQLConstructor;

void createQueryObjects()
{
    gobjTableMaster = std::make_unique<clsTableMaster>();
    gobjSQLConstructor = std::make_unique<clsSQLConstructor>(*gobjTableMaster);
}

void releaseQueryObjects()
{
    // The builder holds on to the dictionary, so it goes first.
    gobjSQLConstructor.reset();
    gobjTableMaster.reset();
}

} // namespace basTovaro
