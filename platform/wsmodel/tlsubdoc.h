// The document that defines a custom transformer: a network between input and output nodes,
// with its own parameters. Its title is the custom transformer's name.
#pragma once

#include "tldoc.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class ExternalTransformerNetwork;
class TLSubDocIONode;

class TLSubDoc : public TLDoc
{
public:
    explicit TLSubDoc(TLSuperDoc* parent, const QString& title = QString());
    ~TLSubDoc() override;

    // The input, output and loop nodes, in id order.
    QList<TLSubDocIONode*> subDocNodes() const;
    QList<TLSubDocIONode*> getLoopIONodeList() const;
    TLSubDocIONode* addSubDocIONode(const QString& name, int ioType, const QPointF& location = QPointF(),
                                    TLObjectID id = TLObject::INVALID_ID);
    // The transformers of other documents that use this definition.
    QList<TLTransformerNode*> instances() const;
    // Gives a transformer one port per input or output node of this definition, in the nodes' order;
    // ports whose node is gone go with their links, the others keep theirs. Recorded.
    void matchInstancePorts(TLTransformerNode* instance) const;
    // Whether the custom transformer `name` may be placed in this definition: not this definition
    // itself, nor one that holds this definition, directly or through others (that would make the
    // definition hold itself).
    bool canAddCustomTransformer(const QString& name) const;
    // Publishing for the custom transformer's users. A user parameter of the definition that its own
    // objects refer to is published: every instance that lacks it gets a parameter of that name and
    // definition, with the value "$(NAME)" when the instance's document has a parameter NAME (the one
    // the objects saw before they moved into the definition), else the definition's value. Answers
    // the names published, in the definition's order. Recorded.
    QStringList autoPublishParameters();
    // A definition has no deployment parameters of its own (the server fills those of the
    // workspace): each one it holds becomes a user parameter of the same name and value, published
    // as above. `published` gets deployment-parameter name -> instance parameter name, `values` the
    // deployment parameter's value. Recorded.
    void publishDeploymentParameters(QHash<QString, QString>& published, QHash<QString, QString>& values);
    bool isUpgradable() const { return upgradable_; }
    void setUpgradable(bool upgradable) { upgradable_ = upgradable; }
    // Replaces this embedded copy by the newest version of the custom transformer file of the same
    // name in the transformer catalogue: its objects give way to the file's, the version follows the
    // file's and the copy is no longer upgradable; the ports of every transformer that uses it follow
    // the new input and output nodes (links at ports that remain are kept). Recorded when a journal is
    // open. Throws TLModelError, with the model unchanged, when the catalogue has no such file or its
    // body cannot be read.
    void upgrade();
    // The same from a definition file already found (LinkedTransformerLookup) and read for one
    // version: its objects replace this copy's, and the version follows the file's. Throws TLModelError,
    // with the model unchanged, when the file holds no such version or its body cannot be read.
    void loadDefinition(const ExternalTransformerNetwork& file);
    int version() const { return version_; }
    void setVersion(int version) { version_ = version; }

    // --- password protection ---------------------------------------------------------------------
    // A custom transformer whose "PASSWORD" setting holds a value opens for editing only once its
    // password was given in this session. passwordCleared is true for one without a password.
    bool isPasswordProtected() const;
    bool passwordCleared() const { return cleared_ || !isPasswordProtected(); }
    // Asks for the password through `ask` (a null text when the user refused) unless it is cleared
    // already; the right password clears it for the rest of the session, any other answer leaves it
    // protected. The password is only compared, never kept.
    void promptPassword(const std::function<QString()>& ask);

    // --- export as a transformer definition (tlsuperdoc_zqx.cpp) ----------------------------------
    // The identity the definition and its transformer file share (the setting "ZYV_DOCUMENT_GUID");
    // empty when it has none. The setter is no undoable step: the identity follows the file.
    QString guid() const;
    void setGUID(const QString& guid);
    // Whether the definition's loops need the blocked-looping mode: it has loops (loop containers or
    // loop input/output nodes) and its setting "BLOCKED_LOOPING" says yes. Such a definition works
    // only from a transformer file of its own.
    bool needsBlockedLooping() const;
    // Bracket the save an export makes of the workspace. prepareForExport gives the definition an
    // identity when it has none (kept afterwards: the file takes it) and stamps this build and the
    // time as its last save, which the transformer file records; doneExport gives back the former
    // stamps, so that the workspace keeps no trace of the export but the shared identity.
    void prepareForExport();
    void doneExport();
    // The macros the definition's form defines, as TLSuperDoc::refreshMacroDicts last made them: the
    // name of the workspace it runs as ("<title>_WORKSPACE_NAME": the base name of the file it is
    // written to).
    const QList<QPair<QString, QString>>& macroDictionary() const { return macros_; }
    void setMacroDictionary(const QList<QPair<QString, QString>>& macros) { macros_ = macros; }

private:
    bool upgradable_ = false;
    bool cleared_ = false;
    int version_ = 1;
    QList<QPair<QString, QString>> macros_;
    // The last-save stamps prepareForExport replaced (absent: the setting did not exist).
    QList<QPair<QString, std::optional<QString>>> stampsBeforeExport_;
};
