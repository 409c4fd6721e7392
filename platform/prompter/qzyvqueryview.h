// Shows a generated form (ui::param::model::Form) as fields in a grid: a caption beside each field,
// groups as frames holding their members, messages across. A long form gets its fields as they come into
// sight: the first kEagerRows rows at once, more as the view is scrolled towards its end, and any row
// that is asked for (its field, its focus) together with those above it; until then a row costs nothing
// but its parameter in the form. The view follows the form: a value typed
// into a field goes to the form at once, and every change shows, hides or greys out the fields whose
// conditions name it and refreshes the messages under the fields. Lines of the form that could not be
// read are logged (line, reason) and left out; the rest of the form still opens.
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <utility>

class QGridLayout;
class QScrollArea;
class QZYVParameter;

namespace ui::param::model {
class Form;
class Parameter;
} // namespace ui::param::model

class QZYVQueryView : public QWidget
{
    Q_OBJECT
public:
    // The view shows `form`; it takes the form over when the form has no parent. The flags: no format
    // prompt, no dialog around it (embedded), and whether user-parameter links are offered.
    QZYVQueryView(ui::param::model::Form* form, QWidget* parent = nullptr, bool noFormatPrompt = true,
                  bool noDialog = true, bool offerLinks = true);
    ~QZYVQueryView() override;

    // Rows of the form's top level built at once, and built together when more come into sight.
    static constexpr int kEagerRows = 300;

    ui::param::model::Form* form() const { return form_; }
    // The field of a parameter, null when the form has none (or its line could not be read); a row not
    // built yet is built first.
    QZYVParameter* parameterNamed(const QString& name) const;
    // The fields built so far, in form order.
    QList<QZYVParameter*> parameterWidgets() const { return widgets_; }
    // Top-level rows whose fields are not built yet.
    int pendingRows() const { return int(pendingRoots_.size() - pendingNext_); }

    // Shows every parameter's value and state again.
    void updateFromQuery();
    // Sets the values of the named parameters the form has (others are ignored); with update the
    // fields show them at once.
    void setQueryValues(const QHash<QString, QString>& values, bool update = true);
    // The form's values by name (inactive parameters as the form reports them unless keepInactive);
    // additional receives the macros the form gives values to without holding a parameter for them.
    void queryValues(QHash<QString, QString>& newValues, QHash<QString, QString>& additional,
                     bool keepInactive) const;
    // Views over objects with ports apply what the form cannot hold itself; true when it went well.
    virtual bool commitViewChanges() { return true; }
    // Port renames made in the view, old name to new name.
    virtual QHash<QString, QString> renamedInputs() const { return {}; }
    virtual QHash<QString, QString> renamedOutputs() const { return {}; }

    // Whether every shown, enabled field has a valid value; problem receives the first problem
    // ("Caption: message").
    bool validator(QString* problem = nullptr) const;
    bool isValid() const { return validator(); }
    QStringList helpContexts() const;
    // The help a dialog over the view offers, (help context, caption) pairs: the form's own list, else
    // the context's help context.
    QList<std::pair<QString, QString>> helpEntries() const;
    // Gives the named parameter's field the keyboard focus and scrolls to it; false when the view has
    // no such field.
    bool focusParameter(const QString& name);
    // Folds every disclosure group at the top of the form.
    void closeTopLevelDisclosureGroups();

    virtual void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    // For views that only show a form (the comparison's): every password field, built now or later,
    // shows a fixed mask instead of its value and is read-only.
    void maskSecrets();
    bool secretsMasked() const { return secretsMasked_; }
    // Lets the view grow up to the screen's height before it scrolls.
    virtual void updateLimitHeight();
    void setHorizontalScroll(Qt::ScrollBarPolicy policy);
    // Narrows the caption column to its contents.
    void conserveHorizontalSpace();
    // Puts a widget of the caller's into the form, across both columns: after the field of
    // `afterParameter`, or at the end when that is empty or unknown. The view takes the widget over.
    void injectWidget(QWidget* widget, const QString& afterParameter = QString());

    // The form's values as a test record shows them: passwords as "********".
    QVariantMap recordValues() const;

    // Set by views embedded in another panel (details items): no scroll area of its own.
    bool embedded = false;
    // Set on views built for dialogs: the view's height follows its shown fields (up to three
    // quarters of the screen, then it scrolls), also when fields show or hide as values change.
    bool fitToContents = false;

signals:
    void parameterChanged(const QString& name, const QString& value);
    void parameterAnnotationChanged(const QString& name);
    void helpContextChanged(const QString& context);
    void validityChanged(bool valid);

protected:
    // Puts `widget` in place of the field of the parameter it edits (same row, same caption column),
    // for views that show a parameter with a field of their own; the old field is deleted. False when
    // the view has no field of that name.
    bool replaceParameterWidget(QZYVParameter* widget);

private:
    void build();
    void addRows(QGridLayout* grid, const QStringList& names, QZYVParameter* group);
    // Builds the next `count` pending top-level rows (all with -1) below the rows built so far.
    void buildPendingRows(int count);
    // Builds the pending rows up to the one holding `name` (a top-level parameter or a member of one).
    void buildRowsThrough(const QString& name);
    // More rows when the built ones no longer fill the view beyond what is in sight.
    void buildRowsInSight();
    void moveStretchBelowTheRows();
    // A field just built shows its parameter's state and message.
    void refreshWidget(QZYVParameter* widget);
    // A field just placed takes the view's read-only state and secret masking.
    void prepareWidget(QZYVParameter* widget);
    void onValueChanged(const QString& name, const QString& value);
    void refreshStates();
    void dropRemovedFields();
    void addMissingFields();

    ui::param::model::Form* form_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* body_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QList<QZYVParameter*> widgets_;
    QHash<QString, QZYVParameter*> byName_;
    // The parameter each field was made for; null once the form has deleted it.
    QHash<QString, QPointer<ui::param::model::Parameter>> shown_;
    QHash<QString, QString> messages_;
    // The top-level parameters in form order, of which those from pendingNext_ on have no row yet.
    QStringList pendingRoots_;
    qsizetype pendingNext_ = 0;
    bool buildingInSight_ = false;
    bool readOnly_ = false;
    bool secretsMasked_ = false;
    bool valid_ = true;
    bool offerLinks_ = true;
};
