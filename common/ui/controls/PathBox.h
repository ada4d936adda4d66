#pragma once

#include <QLineEdit>

// A text box for a file path. It keeps the full path, and while it does not have the focus it
// shows the path shortened in the middle to its width less 100 twips
// (basCommonFunctions::CompactPath). With the focus it shows the full path, so that what the
// user types edits the path itself, never its shortened form; every edit becomes the path at
// once, also before the focus leaves.
class PathBox : public QLineEdit {
    Q_OBJECT
public:
    explicit PathBox(QWidget* parent = nullptr);

    // The full path: the last one set or typed.
    QString path() const { return m_path; }
    void setPath(const QString& path);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPath(bool whole);

    QString m_path;
};
