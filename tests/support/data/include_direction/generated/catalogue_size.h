// generated/catalogue_size.h
#pragma once
