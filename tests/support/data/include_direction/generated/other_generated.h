// generated/other_generated.h
#pragma once
