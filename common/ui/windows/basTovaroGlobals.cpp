/*
 * Defines the program-wide state and guards the dictionary and the builder: the accessors throw
 * while the pointers are null, so callers get a reference that is valid until releaseQueryObjects.
 */
#include "ui/windows/basTovaroGlobals.h"

#include "core/TovaroError.h"

namespace basTovaro {

int gintOpenFormCount = 0;
QPointer<QWidget> gfrmActiveForm;
std::unique_ptr<clsTableMaster> gobjTableMaster;
std::unique_ptr<clsSQLConstructor> gobjSQLConstructor;

namespace {

template <typename T>
T& whileOpen(const std::unique_ptr<T>& object)
{
    if (!object)
        throw TovaroError(TovaroErrorNumber::ObjectNotSet, QStringLiteral("No database is open."));
    return *object;
}

} // namespace

clsTableMaster& TableMaster()
{
    return whileOpen(gobjTableMaster);
}

clsSQLConstructor& SQLConstructor()
{
    return whileOpen(gobjSQLConstructor);
}

void createQueryObjects()
{
    gobjTableMaster = std::make_unique<clsTableMaster>();
    // The builder is constructed from the dictionary, which must therefore be made first.
    gobjSQLConstructor = std::make_unique<clsSQLConstructor>(*gobjTableMaster);
}

void releaseQueryObjects()
{
    // The builder holds on to the dictionary, so it goes first.
    gobjSQLConstructor.reset();
    gobjTableMaster.reset();
}

} // namespace basTovaro
