// The named connections the publishing wizard offers to upload with a workspace: one reference per
// connection the workspace uses (and per connection those depend on), and whether each is uploaded by
// default. Filled by the editor's callback when the wizard asks; empty until then.
#pragma once

#include <QList>
#include <QSet>
#include <QString>

class QZYVServerNamedConnectionsManager
{
public:
    // How a reference reaches its connection: a database connection or a web connection.
    enum ReferenceType : int { DatabaseReference = 0, WebReference = 1 };

    struct Reference
    {
        QString type;   // the format or web service
        QString name;   // the connection's name
        int referenceType = DatabaseReference;
        QString family; // a database connection's family; empty for web connections
        friend bool operator==(const Reference&, const Reference&) = default;
    };

    void reset()
    {
        references_.clear();
        uploadedByDefault_.clear();
    }
    // Adds a reference; one of the same name and reference type already held is kept instead.
    void addReference(const QString& type, const QString& name, int referenceType, const QString& family);
    const QList<Reference>& references() const { return references_; }
    bool hasReference(const QString& name) const;

    // Whether the wizard starts with the connection chosen for upload.
    void updateDefaultUploadForConnection(const QString& name, bool upload);
    bool defaultUpload(const QString& name) const { return uploadedByDefault_.contains(name); }

private:
    QList<Reference> references_;
    QSet<QString> uploadedByDefault_;
};
