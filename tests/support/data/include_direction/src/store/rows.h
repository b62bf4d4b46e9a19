// store/rows.h
#pragma once
