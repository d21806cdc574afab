#pragma once

#include "runtime/basic_array.h"
#include "runtime/basic_string.h"

// Splits text at the delimiter bytes into the elements of array (one dimension) and returns
// their number. A run of delimiters before an element separates only; after the last
// element every further delimiter but the last ends an empty element: with "," the text
// ",a,,b" gives a and b, "a,,," gives a and two empty elements, ",,," three empty elements.
// An empty delimiter set gives the whole (non-empty) text as one element.
double CmdSplitText(BasicString text, BasicArray<BasicString>& array,
                    const BasicString& delimiters);
