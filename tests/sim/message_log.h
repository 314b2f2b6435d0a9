// The human's message log as a test reads it.
#pragma once
#include "sim/records.h"

// 1 when an entry of the log holds the text.
inline bool message_logged(i16 text)
{
    for (int i = 0; i < MESSAGE_SLOTS; ++i)
        if (message_entry(i)->text == text)
            return true;
    return false;
}
