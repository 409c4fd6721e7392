// The spacing of a toolbar widget that shows a caption under its controls, as the toolbar's own
// buttons show their texts: no margins, the caption close under the controls.
#pragma once

class QBoxLayout;

void QZYVApplyToolbarLabelSpacing(QBoxLayout* layout);
