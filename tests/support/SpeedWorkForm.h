#pragma once

#include <QByteArray>

// While it lives, the speed work takes its plain form or not, as asked, through the environment
// variable that wins over the setting: a test of the speed work itself runs as it means to when
// the suite runs plain (TOVARO_PLAIN=1 ./test).
class SpeedWorkForm {
public:
    explicit SpeedWorkForm(bool plain)
    {
        qputenv(variable, plain ? "1" : "0");
    }
    ~SpeedWorkForm()
    {
        if (m_wasSet)
            qputenv(variable, m_was);
        else
            qunsetenv(variable);
    }
    SpeedWorkForm(const SpeedWorkForm&) = delete;
    SpeedWorkForm& operator=(const SpeedWorkForm&) = delete;

private:
    static constexpr char variable[] = "TOVARO_PLAIN";
    bool m_wasSet = qEnvironmentVariableIsSet(variable);
    QByteArray m_was = qgetenv(variable);
};
