// refdata/ranks.h
#pragma once
