// What may go wrong when a workspace runs on the server: user parameters whose names the server keeps for
// itself ("token", and names beginning "opt_", "tm_", "nm_" or "zyv_", in any case), and server parameters
// the user gave a value that the server will replace. Publishing asks the user about them first.
#pragma once

#include <QString>
#include <QStringList>

class GlobalParameterMgr;

class TLServerCompatibilityCheck
{
public:
    // Walks the workspace parameters of the manager, in definition order.
    explicit TLServerCompatibilityCheck(const GlobalParameterMgr& manager);

    static bool isReservedName(const QString& name);

    // Visible user parameters with a reserved name.
    const QStringList& reservedNames() const { return reservedNames_; }
    // Server parameters with a value that the program does not set itself.
    const QStringList& serverParametersWithValues() const { return serverParametersWithValues_; }
    bool isCompatible() const { return reservedNames_.isEmpty() && serverParametersWithValues_.isEmpty(); }

    // The question's rich informative text (names HTML-escaped); empty when the workspace is compatible.
    QString informativeText() const;

private:
    QStringList reservedNames_;
    QStringList serverParametersWithValues_;
};
