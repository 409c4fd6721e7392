/*
 * Sets up the shared catalogue dialog for transformations by passing it the catalogue, the title,
 * three column headings and the text for an empty list; browsing and choosing are left to the
 * base.
 */
#include "prompter/qzyvtransformationgallery.h"

QZYVTransformationGallery::QZYVTransformationGallery(int mode, const QStringList& preselected, const QString& text,
                                                     QWidget* parent)
    : QZYVProjGalleryDialog(QZYVProjCatalogue::Transformations, mode, tr("Transformations"),
                            {tr("Code"), tr("Name"), tr("From -> To")}, tr("No transformations are installed."),
                            preselected, text, parent)
{
    setObjectName(QStringLiteral("TransformationGallery"));
}

QZYVTransformationGallery::~QZYVTransformationGallery() = default;

#include "moc_qzyvtransformationgallery.cpp"
