// entry/Entry.h
#pragma once
