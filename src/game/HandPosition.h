#pragma once

// The screen edge of a side: HAND_BOTTOM's back rank is board row 0.
enum HAND_POSITION : int {
    HAND_BOTTOM = 0,
    HAND_TOP = 1,
};
