#pragma once

#include <QStringList>

class QWidget;

// What a window shows cut short as it stands, one line each ("Client Details: label 'Birth
// Date'"): captions of labels, buttons, check boxes and group boxes narrower than their text;
// tabs that do not all show or show elided; column headings narrower than their text, and a
// wide column without a heading; dates in grid cells and date boxes narrower than the date; a
// date box that does not show mm/dd/yyyy; and the window's title, when a title bar as wide as
// the window cannot hold it. Only what is visible counts.
QStringList cutTexts(QWidget* window);
