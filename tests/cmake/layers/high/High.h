/*
 * Adds one to the lower library's result of 1, giving 2.
 */
#pragma once
#include "low/Low.h"
inline int high() { return low() + 1; }
