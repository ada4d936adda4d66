#pragma once

#include <QStringList>
#include <QVariantMap>
#include <functional>

// What a stand-in for a dialog or report keeps: each input it was given, recorded as
// "Name = value", each call and modal show, and the results it answers with (set by its inputs,
// or scripted by a test).
struct PlaceholderRecorder {
    QStringList calls;
    QVariantMap values;
    // What happens while it is shown, as what the user might do meanwhile.
    std::function<void()> whileShown;

    void record(const QString& name, const QVariant& value);
    // Records the modal show and runs whileShown; the show returns at once.
    void showModally();
};
