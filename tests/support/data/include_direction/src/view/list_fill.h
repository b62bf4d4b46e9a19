// view/list_fill.h
#pragma once
