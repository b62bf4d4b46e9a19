// refdata/Editor.h
#pragma once
