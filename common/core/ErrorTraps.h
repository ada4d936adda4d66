#pragma once

#include "basErrorHandler.h"

#include <QString>
#include <exception>

// The ways a procedure traps its errors: report them under its name and stop, log them alone,
// or ignore them (clean-up, resize and commands whose failure means "nothing happens").
template <typename Body>
void reportErrors(const QString& procName, Body&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        basErrorHandler::ReportError(procName, e);
    }
}

// As above, for a body that returns a value: its value, or `fallback` once the error is reported.
template <typename T, typename Body>
T reportErrors(const QString& procName, T fallback, Body&& body)
{
    try {
        return body();
    } catch (const std::exception& e) {
        basErrorHandler::ReportError(procName, e);
        return fallback;
    }
}

// Routines that must not interrupt the user: the error goes to the log alone. True when the
// body ran without one.
template <typename Body>
bool logErrors(const QString& procName, Body&& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        basErrorHandler::SetError(e);
        basErrorHandler::HandleError(procName, true, QString(), true);
        return false;
    }
}

template <typename Body>
void ignoreErrors(Body&& body)
{
    try {
        body();
    } catch (...) {
        // As the caller intends: the step simply does not happen.
    }
}
