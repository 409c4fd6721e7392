/*
 * Edits one annotation through a generated parameter form, into whose description group a rich
 * text editor is added. The constructor builds the form, the editor and the attach menu, then
 * loads the annotation's values through updateFromNode. Reading goes the other way: the getters
 * answer from the form's current values and from the editor, and none of them writes to the
 * annotation. Form and getters meet in the macro names, so a renamed macro has to change in both.
 */
#include "editors/qzyvcommenteditorview.h"

#include "actions/attachtofeaturelinkaction.h"
#include "actions/attachtorecordnodeaction.h"
#include "actions/attachtotransformeraction.h"
#include "actions/detachcommentnodeaction.h"
#include "document/basictrellanuicontext.h"
#include "editors/integercolourform.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvparametergroup.h"
#include "widgets/qzyvrichedit.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlcommentnode.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QTextDocument>

const QString QZYVCommentEditorView::kColourMacro = QStringLiteral("COLOUR");
const QString QZYVCommentEditorView::kFollowMacro = QStringLiteral("FOLLOW");
const QString QZYVCommentEditorView::kWordWrapMacro = QStringLiteral("WORD_WRAP");
const QString QZYVCommentEditorView::kDescriptionGroup = QStringLiteral("DESCRIPTION");
const QString QZYVCommentEditorView::kHelpCommentNode = QStringLiteral("tl_comment_nodes");

namespace {

QString commentShared(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// Must equal the YES and NO spelled out in the definition lines of createQuery: the choice and the
// checkbox hold these strings as values.
const QString kCommentYes = QStringLiteral("YES");
const QString kCommentNo = QStringLiteral("NO");

bool commentWraps(const TLCommentNode* annotation)
{
    const auto* note = dynamic_cast<const TLAnnotationNode*>(annotation);
    return note && note->isWordWrap();
}

// The HTML Qt writes for a text, so that two texts compare by what they show.
QString normalisedHtml(const QString& text)
{
    QTextDocument document;
    if (Qt::mightBeRichText(text))
        document.setHtml(text);
    else
        document.setPlainText(text);
    return document.toHtml();
}

} // namespace

ui::param::model::Form* QZYVCommentEditorView::createQuery()
{
    // The context holds no state of its own beyond the help topic: one serves every view.
    static const BasicTrellanUIContext context(kHelpCommentNode, nullptr);
    // The choice captions contain spaces, so they are quoted; untranslated, the line reads GUI
    // LOOKUP_CHOICE FOLLOW "Follow Attached Object",YES%"User Placed",NO Placement.
    const QChar quote = QLatin1Char('"');
    const QStringList lines{
        QStringLiteral("GUI GROUP ") + kColourMacro + QLatin1Char('%') + kFollowMacro + QLatin1Char('%') + kWordWrapMacro
            + QLatin1Char(' ') + commentShared("Annotation Parameters"),
        QStringLiteral("GUI NAMEDGROUP ") + kDescriptionGroup + QStringLiteral(" \"\" ") + commentShared("Annotation Text"),
        QStringLiteral("GUI COLOR ") + kColourMacro + QStringLiteral(" COLOR_SPEC%RGBA ")
            + commentShared("Background Color"),
        QStringLiteral("GUI LOOKUP_CHOICE ") + kFollowMacro + QLatin1Char(' ') + quote
            + commentShared("Follow Attached Object") + quote + QStringLiteral(",YES%") + quote
            + commentShared("User Placed") + quote + QStringLiteral(",NO ") + commentShared("Placement"),
        QStringLiteral("GUI CHECKBOX ") + kWordWrapMacro + QStringLiteral(" YES%NO ") + commentShared("Word Wrap"),
    };
    return formWithIntegerColours(lines, &context, {kColourMacro});
}

// Builds in a fixed order: the editor must exist before updateFromNode can fill it, and
// textChanged is connected last so that the first loading of the text is not reported as an edit.
// A null annotation is allowed and leaves the form's values untouched.
QZYVCommentEditorView::QZYVCommentEditorView(TLCommentNode* annotation, TLCanvas* canvas, QWidget* parent)
    : QZYVQueryView(createQuery(), parent, true, true, true),
      annotation_(annotation),
      canvas_(canvas)
{
    // If the group is missing, editor_ stays null, which is why the other methods test it before
    // use.
    if (auto* group = qobject_cast<QZYVParameterGroup*>(parameterNamed(kDescriptionGroup))) {
        group->forceGroupVisible();
        group->forceExpandable(true);
        editor_ = new QZYVRichEdit(group);
        editor_->setObjectName(QStringLiteral("AnnotationText"));
        if (annotation)
            editor_->setHtml(annotation->text());
        if (QGridLayout* layout = group->getGroupLayout())
            layout->addWidget(editor_, layout->rowCount(), 0, 1, -1);
    }

    attachMenu_ = new QMenu(this);
    attachMenu_->setObjectName(QStringLiteral("AttachDetachMenu"));
    const unsigned long long id = annotation ? annotation->id() : TLObject::INVALID_ID;
    detach_ = new DetachCommentNodeAction(canvas, annotation, attachMenu_);
    attachMenu_->addAction(new AttachToFeatureLinkAction(canvas, id, attachMenu_));
    attachMenu_->addAction(new AttachToTransformerAction(canvas, id, attachMenu_));
    attachMenu_->addAction(new AttachToRecordNodeAction(canvas, id, attachMenu_));
    attachMenu_->addSeparator();
    attachMenu_->addAction(detach_);

    auto* attach = new QAction(commentShared("Attach") + QLatin1Char('/') + commentShared("Detach"), this);
    attach->setObjectName(QStringLiteral("AttachDetach"));
    connect(attach, &QAction::triggered, this, [this] { attachMenu_->popup(QCursor::pos()); });
    actions_.append(attach);

    // Kept for getColour, which takes from it the colour space and the fourth component, neither
    // of which the field's text holds.
    if (annotation)
        constructionColour_ = annotation->colourValue();
    embedded = true;
    updateFromNode(annotation);
    updateLimitHeight();
    if (editor_)
        connect(editor_, &QZYVRichEdit::textChanged, this, &QZYVCommentEditorView::onTextChanged);
}

QZYVCommentEditorView::~QZYVCommentEditorView() = default;

// Null leaves everything as it is, including the annotation held before. Otherwise the form values
// come first, then the editor, then the refresh, and last the visibility of what needs an anchor.
void QZYVCommentEditorView::updateFromNode(TLCommentNode* annotation)
{
    if (!annotation)
        return;
    annotation_ = annotation;
    const ui::core::Colour<int> colour = annotation->colourValue();
    const auto* note = dynamic_cast<const TLAnnotationNode*>(annotation);
    const bool attached = note && note->anchorID() != TLObject::INVALID_ID;
    // The order is the three components, then alpha, as in 255,236,140,128; getColour reads the
    // parts back by the same positions.
    if (ui::param::model::Parameter* p = form()->parameterByName(kColourMacro, false))
        p->setValue(QStringLiteral("%1,%2,%3,%4")
                        .arg(colour.first())
                        .arg(colour.second())
                        .arg(colour.third())
                        .arg(colour.alpha()));
    if (ui::param::model::Parameter* p = form()->parameterByName(kFollowMacro, false))
        p->setValue(note && note->followAnchor() ? kCommentYes : kCommentNo);
    if (ui::param::model::Parameter* p = form()->parameterByName(kWordWrapMacro, false))
        p->setValue(commentWraps(annotation) ? kCommentYes : kCommentNo);
    if (editor_) {
        // Without the blocker, reloading an already connected editor would send parameterChanged
        // as if the user had typed.
        const QSignalBlocker quiet(editor_);
        editor_->setHtml(annotation->text());
    }
    updateFromQuery();
    if (detach_)
        detach_->setVisible(attached);
    // Hidden by the view, so that the form's own refresh after an edit does not show it again.
    if (QZYVParameter* follow = parameterNamed(kFollowMacro))
        follow->setHiddenByView(!attached);
}

ui::core::Colour<int> QZYVCommentEditorView::getColour() const
{
    ui::core::Colour<int> colour = constructionColour_;
    const ui::param::model::Parameter* p = form()->parameterByName(kColourMacro, false);
    const QStringList parts = p ? p->value().split(QLatin1Char(',')) : QStringList();
    if (parts.size() < 4)
        return colour;
    auto component = [&](int i) { return int(parts.at(i).trimmed().toDouble()); };
    ui::core::Colour<int> result(component(0), component(1), component(2), component(3), colour.colourSpace());
    if (colour.hasFourth())
        result.setFourth(colour.fourth());
    return result;
}

QString QZYVCommentEditorView::getDescription() const
{
    return editor_ ? editor_->toHtml() : QString();
}

// Both sides go through normalisedHtml because the stored text may be plain while the editor
// answers in HTML; a direct comparison would call an untouched Hello changed. Without an editor
// the answer is false.
bool QZYVCommentEditorView::descriptionDiffers(const QString& stored) const
{
    return editor_ && normalisedHtml(getDescription()) != normalisedHtml(stored);
}

bool QZYVCommentEditorView::followsAttachedObject() const
{
    const ui::param::model::Parameter* p = form()->parameterByName(kFollowMacro, false);
    return p && p->value() == kCommentYes;
}

bool QZYVCommentEditorView::useWordWap() const
{
    const ui::param::model::Parameter* p = form()->parameterByName(kWordWrapMacro, false);
    return p && p->value() == kCommentYes;
}

// Sends the whole HTML on each change, under an empty name because the text lives in the editor
// and not in a form parameter.
void QZYVCommentEditorView::onTextChanged()
{
    Q_EMIT parameterChanged(QString(), getDescription());
}

// The editor and the menu are made by this class and not by the form, so they are switched
// separately from the base view. The menu needs no null test because the constructor always
// creates it.
void QZYVCommentEditorView::setReadOnly(bool readOnly)
{
    QZYVQueryView::setReadOnly(readOnly);
    if (editor_)
        editor_->setReadOnly(readOnly);
    attachMenu_->setEnabled(!readOnly);
}

#include "moc_qzyvcommenteditorview.cpp"
