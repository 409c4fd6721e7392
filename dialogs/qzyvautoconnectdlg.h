// "AutoConnect": before a transformer's outputs are connected to a writer, the user chooses the writer
// and whether outputs without a writer feature type of their own name may make new ones, copying the
// attributes of a chosen feature type. The dialog only collects the two answers.
#pragma once

#include "widgets/qzyvdialog.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

class QZYVComboBox;
class QZYVLabel;
class QZYVRadioButton;
class TLMainDoc;
class TLRecordNode;

class QZYVAutoConnectDlg : public QZYVDialog
{
    Q_OBJECT

public:
    QZYVAutoConnectDlg(TLMainDoc* doc, QWidget* parent);
    ~QZYVAutoConnectDlg() override;

    // Set when the dialog was accepted.
    QString writerKeyword() const { return writer_; }
    // The feature type whose attributes new writer feature types copy; null for "No".
    TLRecordNode* cloneFeatureType() const { return clone_; }

    void setVisible(bool visible) override;

    // Test mode: "writer" chooses the writer (by the text shown or by its keyword), "clone" the feature
    // type to clone (by name; empty chooses "No"). The record shows the writer's keyword and the
    // feature type ("clone" empty for "No").
    Q_INVOKABLE void applyScriptedValues(const QVariantMap& values);
    Q_INVOKABLE QVariantMap recordedValues() const;

public Q_SLOTS:
    void onOK();
    void onRadioChanged(bool yes);

private:
    QZYVComboBox* writers_ = nullptr;
    QZYVRadioButton* cloneNo_ = nullptr;
    QZYVRadioButton* cloneYes_ = nullptr;
    QZYVLabel* cloneLabel_ = nullptr;
    QZYVComboBox* clones_ = nullptr;
    TLMainDoc* doc_ = nullptr;
    TLRecordNode* clone_ = nullptr;
    QHash<QString, TLRecordNode*> featureTypes_;
    QString writer_;
    QHash<QString, QString> writerTable_;
};
