// store/next.h
#pragma once
#include_next <stddef.h>
