// How nodes are fitted to their contents: chosen by the canvas, the width that fits the text, or the
// minimum width.
#pragma once

enum TLResizeType : int { TLResizeAuto = 0, TLResizeToText = 1, TLResizeMinimum = 2 };
