/*
 * Holds one table for the whole run, from window name to a record key and the path of the database
 * open when it was stored; a lookup returns the key only while that path matches the open one.
 */
#include "ui/records/RememberedKeys.h"

#include "basDatabase.h"
#include "db/Connection.h"

#include <QHash>

namespace RememberedKeys {

namespace {

struct Remembered {
    QString file;
    QString key;
};

QHash<QString, Remembered>& keys()
{
    static QHash<QString, Remembered> table;
    return table;
}

QString openFile()
{
    return basDatabase::gadoConnection ? basDatabase::gadoConnection->path() : QString();
}

} // namespace

QString get(const QString& window)
{
    const Remembered found = keys().value(window);
    return found.file == openFile() ? found.key : QString();
}

void set(const QString& window, const QString& key)
{
    keys().insert(window, {openFile(), key});
}

} // namespace RememberedKeys
