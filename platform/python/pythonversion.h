// A Python version as the compatibility settings name it: major and minor version, and the Quarn Quarnis
// release whose own Python it is (0 for none). Built from a setting's text by fromString; a text that
// names no version gives 0.0, which no query takes for a usable Python.
#pragma once

#include <QString>

class PythonVersion
{
public:
    constexpr PythonVersion() = default;
    constexpr PythonVersion(int major, int minor, int quarnisRelease = 0)
        : major_(major), minor_(minor), quarnis_(quarnisRelease)
    {
    }

    // "" is Python 2.7; a Quarnis release name is that release's Python; otherwise the first character
    // is the major version and the next one or two the minor ("311" is 3.11, "27" is 2.7), after an
    // optional leading "python" ("python311"). Anything else ("3.9", "3") is 0.0.
    static PythonVersion fromString(const QString& text);
    // The Quarnis release a setting's text names ("quarnis36" is release 7, whose Python is 3.11): 1 to
    // 8 for the releases known here, 9 for a later one, 0 for a text that names no release.
    static int extractQuarnisVersion(const QString& text);

    int major() const { return major_; }
    int minor() const { return minor_; }
    int quarnisRelease() const { return quarnis_; }
    bool isValid() const { return major_ > 0; }

    // The versions this system runs: Python 3.9 and later.
    bool isSupported() const;
    // Python 3 before 3.9: no longer run, but a workspace setting of one is moved on, not refused.
    bool isLegacyPy3MinorVersion() const;
    // Whether code written for `required` may run under this version: the same major version and no
    // older minor one; a requirement of a Quarnis release's Python is met only by that release.
    bool isPotentiallyCompatible(const PythonVersion& required) const;
    // "Python 3.11", "Quarn Quarnis Python 3.11", or "Unknown Python Version" for 0.0.
    QString pythonVersionLongName() const;

    bool operator==(const PythonVersion&) const = default;

private:
    int major_ = 0;
    int minor_ = 0;
    int quarnis_ = 0;
};
