// Publishes one file to the connected ZYV Corvix server as a repository item: the user picks the
// repository (an existing one, or a new name that the wizard creates), the item's name and description,
// and sees what the item carries; Publish uploads it and records it on the server. Item kind 4 is a
// workspace template: its metadata (TITLE, CATEGORY, DESCRIPTION, ...) is read from the template's
// manifest and published with it. Without a connection the wizard first asks for one. Every refusal
// names what the server answered, and the wizard stays open for another try or Cancel.
// In test mode a scripted answer sets "repository", "name" and "description" by those names.
#pragma once

#include "server/restclient.h"
#include "widgets/qzyvdialog.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QZYVAbstractTrellanCallback;

class QZYVServerWizard : public QZYVDialog
{
    Q_OBJECT

public:
    // The kinds of item the wizard publishes.
    enum ItemKind : int { TemplateItem = 4 };

    // `files`: further files that go with the item (none for a template). The callback, when given,
    // gets the log line of a publication.
    QZYVServerWizard(int itemKind, const QString& path, QZYVAbstractTrellanCallback* callback,
                     const QStringList& files, QWidget* parent);
    ~QZYVServerWizard() override;

    // Connects when needed, reads the item and the server's repositories, then runs the dialog. Rejected
    // at once (after saying why) when there is nothing to publish or no server to publish to.
    int exec() override;

    // What the server recorded; set once a publication succeeded.
    std::optional<corvix_rest_api::RepositoryItem> published() const { return published_; }

    // The template metadata as the wizard reads it from the file (empty when it is no template).
    static QHash<QString, QString> templateMetadata(const QString& path, QString* error);

    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

public Q_SLOTS:
    void accept() override;
    void reject() override;

private:
    bool prepare();
    void buildPage();
    bool publish(const QString& repository, const QString& name, const QString& description);
    void refuse(const QString& text, const QString& reason = QString());

    int kind_;
    QString path_;
    QZYVAbstractTrellanCallback* callback_;
    QStringList files_;
    QHash<QString, QString> metadata_;
    QStringList repositories_;
    std::optional<corvix_rest_api::RepositoryItem> published_;
    QComboBox* repository_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* description_ = nullptr;
    QLabel* summary_ = nullptr;
    // A Publish that failed leaves the wizard open for another try (a scripted run: shown again).
    bool again_ = false;
};
