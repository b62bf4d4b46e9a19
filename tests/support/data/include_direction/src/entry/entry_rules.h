// entry/entry_rules.h
#pragma once
