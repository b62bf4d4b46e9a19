// interchange/Import.h
#pragma once
