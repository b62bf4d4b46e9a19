// view/cells.h
#pragma once
